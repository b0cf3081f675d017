// The questions, messages and file dialogs of the main window, in one place so
// that a test can answer them.
#pragma once

#include <QString>

class QWidget;

namespace vmr {

class Prompter {
public:
    enum class Answer { Yes, No, Cancel };

    virtual ~Prompter() = default;
    // Yes and No, or Yes, No and Cancel.
    virtual Answer Ask(QWidget* parent, const QString& caption, const QString& text,
                       bool withCancel);
    // A message with an OK button.
    virtual void Tell(QWidget* parent, const QString& caption, const QString& text);
    // A report of any length (such as the summary of a channel list) in a
    // scrolling box of fixed size, so that the buttons stay on the screen,
    // with question under it and Yes and No; with no question, an OK button
    // only (and the answer is No).
    virtual Answer AskAboutReport(QWidget* parent, const QString& caption, const QString& report,
                                  const QString& question);
    // The bank a channel list is read into or written from: 0 for A
    // (channels 1-800), 1 for B (801-1600), -1 when cancelled.
    virtual int ChooseBank(QWidget* parent, const QString& caption);
    // A codeplug file to open or to save to; empty text when cancelled.
    virtual QString OpenFileName(QWidget* parent, const QString& dir);
    virtual QString SaveFileName(QWidget* parent, const QString& dir, const QString& proposed);
    // A CSV channel list to import from or to export to; empty text when
    // cancelled. The file dialogs are titled "Import channels" and "Export
    // channels", the text ones "Import from text" and "Export as text".
    virtual QString OpenListName(QWidget* parent, const QString& dir);
    virtual QString SaveListName(QWidget* parent, const QString& dir, const QString& proposed);
    // A codeplug text (YAML) to import from or to export to; empty when cancelled.
    virtual QString OpenTextName(QWidget* parent, const QString& dir);
    virtual QString SaveTextName(QWidget* parent, const QString& dir, const QString& proposed);
};

} // namespace vmr
