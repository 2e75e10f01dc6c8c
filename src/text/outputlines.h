#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The output of a compiler or tool as it is read from its pipe: raw bytes in, lines out.
// Lines break at CR LF, CR and LF (a CR LF cut between two reads is one break); each line
// is decoded as UTF-8 when valid, else as CP932, so a character cut between reads comes out
// whole. All work is proportional to the bytes appended; the live view looks at the tail only.
class TOutputLines
{
public:
    // Bytes as read, in any pieces.
    void Append(std::string_view bytes);
    // Every line so far in UTF-8, the unfinished last one included when it has any bytes
    // (no output, no lines; a break at the very end adds no empty line).
    std::vector<std::string> Lines() const;
    // What a running build shows: while the decoded text has at most 4096 characters, all
    // its lines but the last; beyond that the lines of its last 4096 characters without the
    // first (normally cut) and the last. The last line is the one still being written, the
    // empty one after a final break included, so a finished line shows at once. Characters
    // are code points; line breaks count as in the output (CR LF as two).
    std::vector<std::string> LiveView() const;
    // Completed lines not yet taken, for printing each line as it arrives.
    std::vector<std::string> TakeCompletedLines();
    // The unfinished last line, decoded (empty when the output ends in a break).
    std::string PendingLine() const;
    bool Empty() const { return m_bytes == 0; }
    void Clear();

private:
    void EndLine();
    std::size_t PendingChars() const;

    std::vector<std::string> m_lines;     // completed lines, decoded
    std::vector<std::size_t> m_lineChars; // code points of each completed line with its break
    std::string m_partial;                // raw bytes of the unfinished line
    bool m_pendingCr = false;             // the last byte read was a CR
    std::size_t m_taken = 0;              // completed lines handed out by TakeCompletedLines
    std::size_t m_bytes = 0;
    std::size_t m_totalChars = 0;         // sum of m_lineChars
};
