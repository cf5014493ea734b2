#include "database/memo_card.h"

#include <cstring>

void ResetMemoCard(MemoCard* memo)
{
    std::memset(memo->bytes, 0, kMemoCardRatingBytes);
    std::memset(memo->bytes + kMemoCardCommentOffset, 0, kMemoCardCommentSize);
}

void CopyMemoCard(MemoCard* to, const MemoCard* from)
{
    std::memcpy(to->bytes, from->bytes, kMemoCardRatingBytes);
    std::memcpy(to->bytes + kMemoCardCommentOffset, from->bytes + kMemoCardCommentOffset, kMemoCardCommentSize);
}

char* GetMemoCardComment(MemoCard* memo) { return reinterpret_cast<char*>(memo->bytes + kMemoCardCommentOffset); }

const char* GetMemoCardComment(const MemoCard* memo)
{
    return reinterpret_cast<const char*>(memo->bytes + kMemoCardCommentOffset);
}
