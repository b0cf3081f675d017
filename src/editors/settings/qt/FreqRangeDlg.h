// The "Frequency range" dialog: the band grid with its cell editor, and the
// access-code prompt that F11 shows. Escape leaves it without storing
// anything. The title bar's close stores an edited grid when the close rules
// hold (after the user has agreed to the channels it would empty); when they
// fail the user corrects the grid or discards the edits. An unedited grid is
// never stored.
#pragma once

#include "app/AppContext.h"
#include "app/qt/EditorRegistry.h"
#include "app/qt/FormBinder.h"
#include "editors/settings/FreqRangeForm.h"

#include <QDialog>

#include <memory>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vmr {

class CCellGrid;
class CGridBinding;
class Prompter;

class CFreqRangeDlg : public QDialog {
    Q_OBJECT
public:
    CFreqRangeDlg(AppContext& ctx, Prompter& prompter, QWidget* parent = nullptr);
    ~CFreqRangeDlg() override;

    FreqRangeForm& form() { return form_; }
    // The binder through which every handler of the dialog runs.
    FormBinder& binder() { return binder_; }

    CCellGrid* grid;
    QLineEdit* cellEdit;
    QLabel* promptLabel;
    QLineEdit* passwordEdit;
    QPushButton* editButton;

    // Ends the dialog: see the comment at the top.
    void done(int result) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPrompt();
    void SubmitPassword();

    FreqRangeForm form_;
    FormBinder binder_;
    // Declared after the form and the binder, so that it goes first.
    std::unique_ptr<CGridBinding> gridBinding_;
    Prompter& prompter_;
    bool leaving_ = false; // Escape: close without storing
};

// Runs the dialog modally over parent.
void RunFreqRangeDialog(AppContext& ctx, QWidget* parent);

void RegisterFreqRangeDlg(EditorRegistry& registry);

} // namespace vmr
