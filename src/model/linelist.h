#pragma once

#include <string>
#include <string_view>
#include <vector>

// The text of a document as an indexed list of lines. The editor binds this to its text
// control's buffer; the model reads and edits scripts only through it.
class TLineList
{
public:
    virtual ~TLineList() = default;

    virtual int Count() const = 0;
    // An index outside 0..Count()-1 reads as the empty string.
    virtual std::string Get(int index) const = 0;
    virtual void Put(int index, const std::string &line) = 0;
    // index may equal Count(), which appends.
    virtual void Insert(int index, const std::string &line) = 0;
    // Inserts the lines in order from index on (which may equal Count()), as one edit where
    // the list can.
    virtual void InsertLines(int index, const std::vector<std::string> &lines);
    virtual void Delete(int index) = 0;

    // Every line followed by CR LF.
    virtual std::string Text() const;
    // Replaces all lines by those of text (split by SplitLines).
    virtual void SetText(std::string_view text);
};

// A plain vector of lines, for tests, the command line and scratch work.
class TStringLineList final : public TLineList
{
public:
    TStringLineList() = default;
    explicit TStringLineList(std::vector<std::string> lines) : m_lines(std::move(lines)) {}
    explicit TStringLineList(std::string_view text);

    int Count() const override { return static_cast<int>(m_lines.size()); }
    std::string Get(int index) const override;
    void Put(int index, const std::string &line) override;
    void Insert(int index, const std::string &line) override;
    void Delete(int index) override;
    std::string Text() const override;
    void SetText(std::string_view text) override;

    const std::vector<std::string> &Lines() const { return m_lines; }
    std::vector<std::string> &Lines() { return m_lines; }

private:
    std::vector<std::string> m_lines;
};
