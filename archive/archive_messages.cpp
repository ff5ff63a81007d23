// The stream functions' messages, in the game's own text (Shift-JIS once
// compiled). Kept apart so the parsers build without the game's charset.
#include "archive/archive_reader.h"

const char gMsgTooManyOpenFiles[] = "同時に開けるファイルの数が限界を超えました\n";
const char gMsgNoMemoryForOpenFile[] = "ファイルの情報を格納するメモリの確保に失敗しました\n";
