/*
 * Turns single-byte text into UTF-8 by way of a table found by searching the known code pages in
 * order.
 */
#include "codec/CodePage.h"

#include "codec/Utf8.h"

const CodePageTable* FindCodePage(int number)
{
    for (const CodePageTable& table : kCodePageTables)
        if (table.number == number)
            return &table;
    return nullptr;
}

std::string Utf8OfCodePage(std::string_view bytes, int codePage)
{
    const CodePageTable* table = FindCodePage(codePage);
    // The loop uses the fallback without a null check, so kCodePageTables must hold
    // kDefaultCodePage.
    if (table == nullptr)
        table = FindCodePage(kDefaultCodePage);
    std::string out;
    out.reserve(bytes.size());
    for (const char c : bytes)
    {
        const auto byte = static_cast<unsigned char>(c);
        AppendUtf8(out, byte < 0x80 ? byte : table->upperHalf[byte - 0x80u]);
    }
    return out;
}
