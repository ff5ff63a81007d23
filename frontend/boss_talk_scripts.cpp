// The conversations before the boss fights, one script per arena.
#include <cstring>

#include "frontend/boss_talk.h"

namespace {

// These values are the side codes of DialogueScript: H is -1 and O is +1, so each page below can
// name its speaker with one letter.
enum { H = -1, O = 1 };  // the heroine, the opponent

// One page of a conversation. Lines left out of an initializer are null, and LoadBossConversation
// writes them as empty strings.
struct ScriptPage {
  int32_t side;
  const char* lines[4];
};

// A conversation keyed by block index. Make fills pageCount from the array length, so the pages
// and the count cannot disagree.
struct Script {
  int32_t blockIndex;  // arena block - 5
  const ScriptPage* pages;
  int32_t pageCount;
};

const ScriptPage kForestDweller[] = {
    {O, {"ここは我らの森。よそ者は立ち去れ。"}},
    {H, {"待って、話を聞いて！"}},
    {H, {"私はただ、シェガーを探しているだけなの。", "森を荒らすつもりはないわ。"}},
    {O, {"シェガーだと……？", "ならばなおさら、通すわけにはいかぬ。"}},
    {H, {"どうしても、戦うしかないのね。", "それなら、押し通らせてもらう！"}},
    {O, {"来るがいい、人の子よ。"}},
};

const ScriptPage kFairy[] = {
    {H, {"こんな所に、妖精……？"}},
    {O, {"あら、珍しいお客さん。"}},
    {H, {"ねえ、この先に進みたいの。", "通してもらえないかな？"}},
    {H, {"急いでいるわけじゃないけど、", "どうしても行かなきゃいけないの。"}},
    {O, {"ふふ、どうしようかな。", "ここを通るには、条件があるのよ。"}},
    {H, {"条件？"}},
    {O, {"私と遊んでくれること！"}},
    {H, {"遊ぶって……まさか。"}},
    {O, {"そう、腕比べよ。", "私に勝てたら、通してあげる。", "負けたら、ずっとここで遊んでもらうからね。"}},
    {H, {"……仕方ないわね。", "手加減はしないから！"}},
    {O, {"そうこなくっちゃ！"}},
};

const ScriptPage kIceFairy[] = {
    {O, {"止まりなさい。", "この氷山は、私の領域。", "許しなく立ち入ることは認めないわ。"}},
    {H, {"あなたがこの山の主？"}},
    {O, {"ええ。そして、これを守る者でもある。", "……見えるかしら、この輝きが。"}},
    {H, {"シェガー……！"}},
    {O, {"この石は、山に眠っていた力そのもの。", "あなたに渡すわけにはいかない。"}},
    {H, {"でも、私にはそれが必要なの。"}},
    {O, {"ならば、力で示しなさい。", "凍てつく覚悟があるのならね。"}},
    {H, {"望むところよ。", "いくわよ！"}},
};

const ScriptPage kSkyDweller[] = {
    {O, {"ほう、ここまで登ってくるとは。", "なかなか骨のある人間だ。"}},
    {H, {"あなたは……？"}},
    {O, {"この空に住まう者。", "風と共に生きる一族の長だ。"}},
    {H, {"この先の社に用があるの。"}},
    {O, {"社へ行くというのか。", "ならば、私を越えてゆくがいい。"}},
    {H, {"話し合いで済ませるつもりは", "ないみたいね。"}},
    {O, {"言葉よりも、刃で語る方が早い。", "風を読めぬ者に、社の門は開かぬ。", "さあ、その剣を抜け。"}},
    {H, {"わかったわ。"}},
};

const ScriptPage kMountainDweller[] = {
    {O, {"誰かと思えば、小さな剣士か。", "この山に何の用だ。"}},
    {H, {"シェガーを探しているの。"}},
    {O, {"シェガー、か。"}},
    {H, {"この山にもあるって聞いたわ。", "知っていたら教えてほしいの。"}},
    {O, {"知っているとも。これのことだろう。"}},
    {H, {"それは……！"}},
    {O, {"わしが長年かけて見つけ出した宝だ。", "そう簡単には譲れんな。"}},
    {H, {"お願い、どうしても必要なの。", "それがないと、私は……。"}},
    {O, {"ならば、力を見せてみよ。"}},
    {H, {"……わかった。"}},
    {O, {"この山の厳しさ、", "その身に刻んでやろう！"}},
};

const ScriptPage kRival[] = {
    {O, {"また会ったわね。"}},
    {H, {"あなたは、あの時の……。"}},
    {O, {"ここまで来られるなんて、", "少しは腕を上げたみたいじゃない。"}},
    {H, {"あなたこそ、どうしてここに？"}},
    {O, {"決まってるでしょ。", "私もシェガーを集めてるのよ。"}},
    {H, {"あなたも……？"}},
    {O, {"そう。しかも、もう一つ手に入れたわ。"}},
    {H, {"まさか、この森の……？"}},
    {O, {"ええ。見せてあげる。"}},
    {H, {"きれいな輝き……。"}},
    {O, {"これが欲しいなら、私に勝つことね。"}},
    {H, {"望むところよ。"}},
    {O, {"前みたいに手加減はしないわよ。"}},
    {H, {"こっちだって、本気でいく！"}},
    {O, {"いいわ。", "決着をつけましょう！"}},
};

const ScriptPage kFinal[] = {
    {O, {"よくぞここまで辿り着いた。"}},
    {H, {"あなたが、全ての始まり……？", "魔物たちが凶暴になったのも、", "私が力を失ったのも。"}},
    {O, {"いかにも。", "全ては、この世界の理を正すため。"}},
    {H, {"理を正す……？", "そのために、どれだけの人が", "困っていると思ってるの！"}},
    {H, {"私は、取り戻した力で", "あなたを止めてみせる。"}},
    {O, {"取り戻した力、か。", "その力が何であるか、", "お前は本当に知っているのか。"}},
    {H, {"知らない。でも、", "これは私の力よ。"}},
    {O, {"面白い。", "ならば、その答えを見せてもらおう。"}},
    {H, {"この街の人たちのためにも、", "これまで戦ってきた皆のためにも、", "私は負けられない！"}},
    {O, {"来るがいい。"}},
    {H, {"これが最後の戦い……。", "いくわよ！"}},
    {O, {"運命に抗う者よ。"}},
    {H, {"運命なんて、", "自分の剣で切り開く！"}},
};

// The page array is taken by reference, so N is the array's element count at compile time. For
// example, kFairy has 11 entries and so gets pageCount 11.
template <size_t N>
constexpr Script Make(int32_t blockIndex, const ScriptPage (&pages)[N]) {
  return {blockIndex, pages, static_cast<int32_t>(N)};
}

// The search takes the first entry whose index matches. Each index appears once here, so the order
// of the entries does not matter.
const Script kScripts[] = {
    Make(0, kForestDweller), Make(1, kFairy),  Make(3, kIceFairy), Make(4, kSkyDweller),
    Make(5, kMountainDweller), Make(6, kRival), Make(16, kFinal),
};

}  // namespace

// Copies the matching script page by page into the shared gDialogueScript. Pages past the new
// pageCount keep whatever an earlier load left there, so readers must stop at pageCount. The
// buffer holds 32 pages; the longest script here, kRival, has 15.
void LoadBossConversation(int32_t blockIndex) {
  for (const Script& script : kScripts) {
    if (script.blockIndex != blockIndex) continue;
    for (int32_t p = 0; p < script.pageCount; ++p) {
      for (int32_t m = 0; m < 4; ++m) {
        const char* text = script.pages[p].lines[m];
        // strncpy with a limit of 255 does not add a terminator when the source fills all 255
        // bytes. That is why the next line always sets the last byte to zero.
        std::strncpy(gDialogueScript.lines[p][m], text != nullptr ? text : "", 255);
        gDialogueScript.lines[p][m][255] = '\0';
      }
      gDialogueScript.side[p] = script.pages[p].side;
    }
    // The count is written only after every page is filled. Within one load, the pages and
    // pageCount therefore match.
    gDialogueScript.pageCount = script.pageCount;
    return;
  }
}
