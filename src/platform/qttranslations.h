#pragma once

class QCoreApplication;

// Qt's own texts (the file dialog's "Look in", the standard buttons, the line edits' menus) in
// Japanese, as the rest of the program speaks: the translation beside the program (a Windows
// installation) or else Qt's installed one. Returns whether one was found; without it they stay
// English.
bool InstallQtTranslations(QCoreApplication &app);
