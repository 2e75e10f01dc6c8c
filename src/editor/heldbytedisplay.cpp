/*
 * Sets or clears the text control's drawn representation for each byte from 0x80 to 0xFF, keyed by
 * the character AppendHeldByte builds for that byte.
 */
#include "heldbytedisplay.h"

#include <Qsci/qsciscintillabase.h>

#include <string>

#include "heldbytes.h"

void ShowHeldBytes(QsciScintillaBase &pane, bool show)
{
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        std::string character;
        AppendHeldByte(character, static_cast<unsigned char>(byte));
        if (show) {
            // Byte 0x9A, for one, is drawn as "x9A".
            const char representation[] = {'x', hex[byte >> 4], hex[byte & 0xF], '\0'};
            pane.SendScintilla(QsciScintillaBase::SCI_SETREPRESENTATION, character.c_str(), representation);
        } else {
            pane.SendScintilla(QsciScintillaBase::SCI_CLEARREPRESENTATION, character.c_str(), static_cast<const char *>(nullptr));
        }
    }
}
