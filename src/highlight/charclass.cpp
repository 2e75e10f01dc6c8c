#include "charclass.h"

#include "utf8.h"

size_t charclass::CharLength(std::string_view text, size_t pos)
{
    if (static_cast<unsigned char>(text[pos]) < 0x80)
        return 1;
    const size_t length = utf8::SequenceLength(text, pos);
    return length ? length : 1;
}
