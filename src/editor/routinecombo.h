#pragma once

#include <QComboBox>

class TLineList;

// The routine list of the script page: refilled each time it drops down with the routines
// of [Code] and the section headers of the text, each remembering its line.
class TRoutineCombo : public QComboBox
{
    Q_OBJECT

public:
    explicit TRoutineCombo(QWidget *parent = nullptr);

    // Fills the list from text (the whole text) and lines (the same text as lines).
    void Fill(std::string_view text, const TLineList &lines);
    // The 0-based line of entry index, or -1.
    int EntryLine(int index) const;

    void showPopup() override;

signals:
    // Emitted before the list drops down, so that its owner can fill it.
    void AboutToDropDown();
    // An entry was chosen: its 0-based line.
    void LineChosen(int line);
};
