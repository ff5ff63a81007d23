// The save code's overlay lines.
#include "core/save_text.h"

const char* const gSaveWriteFailedLines[4] = {
    "セーブに失敗しています。詳しくはReadMeをご覧下さい\n",
    "ボタンコンフィグのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n",
    "音量のセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n",
    "トロフィーのセーブに失敗しています。インストールし直すか、サポートに連絡をとってみてください\n",
};
// A file that exists but cannot be read keeps its bytes; the game goes on
// with defaults in memory.
const char gSaveReadFailedLine[] = "%sを読み込めません。初期値で続けます\n";
const char gSaveKeptLine[] = "読み込めなかった%sを%sとして残しました\n";
// Said once in place of a line for every file: none of them can be read
// while the folder cannot be made (a part of its path is a file, say).
const char gSaveFolderFailedLine[] = "セーブフォルダ%sを作成できません。初期値で続けます\n";
