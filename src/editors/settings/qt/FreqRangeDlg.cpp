/*
 * Runs the frequency-range dialog: a cell grid bound to FreqRangeForm, and a password row that can
 * unlock editing. Every form handler runs inside binder_.Run. Before closing, done() asks the form
 * for a CloseCheck: an unedited grid just closes; an invalid one offers a discard; a valid one is
 * stored, after the user agrees to any channels the new limits would empty. Escape sets leaving_,
 * so the next done() closes with no check at all. Registration runs the dialog modally with its
 * own Prompter and refreshes the channel editor after it closes.
 */
#include "editors/settings/qt/FreqRangeDlg.h"

#include "app/Document.h"
#include "app/Editors.h"
#include "app/qt/CellGrid.h"
#include "app/qt/GridBinding.h"
#include "app/qt/Prompter.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace vmr {

namespace {

QString Q(std::string_view text) {
    // The length is passed explicitly, so the view does not need a terminating null.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

CFreqRangeDlg::CFreqRangeDlg(AppContext& ctx, Prompter& prompter, QWidget* parent)
    : QDialog(parent), form_(ctx), prompter_(prompter) {
    setObjectName("dialog195");
    setWindowTitle(Q(InfoOf(EditorId::FrequencyRange).title));
    auto* layout = new QVBoxLayout(this);

    grid = new CCellGrid(this);
    grid->setObjectName("grid");
    layout->addWidget(grid, 1);
    gridBinding_ = std::make_unique<CGridBinding>(grid, form_, binder_);
    // The cell editor sits on the grid's viewport and is bound as editor 0 of the grid binding.
    cellEdit = new QLineEdit(grid->viewport());
    cellEdit->setObjectName("cellEdit");
    gridBinding_->BindEditor(0, cellEdit);

    auto* prompt = new QHBoxLayout();
    promptLabel = new QLabel(tr("Input password"), this);
    passwordEdit = new QLineEdit(this);
    passwordEdit->setObjectName("password");
    passwordEdit->setEchoMode(QLineEdit::Password);
    editButton = new QPushButton(tr("Edit"), this);
    editButton->setAutoDefault(false);
    prompt->addWidget(promptLabel);
    prompt->addWidget(passwordEdit, 1);
    prompt->addWidget(editButton);
    prompt->addStretch();
    layout->addLayout(prompt);
    binder_.Bind(passwordEdit, form_.password);
    binder_.AttachLabel(passwordEdit, promptLabel);
    binder_.AttachLabel(passwordEdit, editButton);
    // Clicking Edit and pressing Return in the password box both submit the password.
    connect(editButton, &QPushButton::clicked, this, [this] { SubmitPassword(); });
    connect(passwordEdit, &QLineEdit::returnPressed, this, [this] { SubmitPassword(); });

    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    // With the window context, F11 works whichever widget of the dialog has the focus.
    f11->setContext(Qt::WindowShortcut);
    connect(f11, &QShortcut::activated, this, [this] { ShowPrompt(); });

    // The form is opened before the binder loads, so the widgets show the opened data.
    form_.Open();
    binder_.Load();
    int width = 0;
    // The minimum size adds up the first row's cell widths and the first column's cell heights,
    // plus 4 for the frame: three 100-pixel columns give a width of 304.
    for (int c = 0; c < grid->Cols(); ++c) width += grid->CellRect(0, c).width();
    int height = 0;
    for (int r = 0; r < grid->Rows(); ++r) height += grid->CellRect(r, 0).height();
    grid->setMinimumSize(width + 4, height + 4);
    grid->setFocus();
}

CFreqRangeDlg::~CFreqRangeDlg() = default;

void CFreqRangeDlg::ShowPrompt() {
    binder_.Run([this] { form_.OnF11(); });
    passwordEdit->setFocus(Qt::ShortcutFocusReason);
}

void CFreqRangeDlg::SubmitPassword() {
    bool unlocked = false;
    // unlocked is set inside the handler. Success moves the focus to the grid; failure reports the
    // error and puts the focus back in the password box.
    binder_.Run([this, &unlocked] { unlocked = form_.OnSubmitPassword(); });
    if (unlocked) {
        grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    prompter_.Tell(this, QString(), Q(kPasswordErrorText));
    passwordEdit->setFocus(Qt::OtherFocusReason);
}

void CFreqRangeDlg::done(int result) {
    // A close asked for while a handler runs waits for the user's next try.
    if (binder_.Busy()) return;
    // leaving_ is set only by Escape, so this path skips every close check.
    if (leaving_) {
        QDialog::done(result);
        return;
    }
    // It starts at Unedited, the case that closes without storing or asking.
    FreqRangeForm::CloseCheck check = FreqRangeForm::CloseCheck::Unedited;
    binder_.Run([this, &check] { check = form_.CheckClose(); });
    switch (check) {
    case FreqRangeForm::CloseCheck::Unedited:
        break;
    case FreqRangeForm::CloseCheck::Invalid:
        prompter_.Tell(this, QString(), Q(kBandInvalidText));
        // The user corrects the grid, or leaves it as it was.
        if (prompter_.Ask(this, windowTitle(),
                          tr("Discard the changes to the frequency bands and close?\n"
                             "No: go back and correct them."),
                          false) != Prompter::Answer::Yes)
            return;
        // A discard always ends as Rejected, whatever result was asked for.
        result = QDialog::Rejected;
        break;
    case FreqRangeForm::CloseCheck::Valid: {
        const int emptied = form_.ChannelsEmptiedByStore();
        // When no channel would be emptied, the limits are stored without asking.
        if (emptied > 0 &&
            prompter_.Ask(this, windowTitle(),
                          tr("%1 channel(s) lie outside every band under the new limits "
                             "and will be emptied.\nStore the new limits?")
                              .arg(emptied),
                          false) != Prompter::Answer::Yes)
            return;
        binder_.Run([this] { form_.Store(); });
        break;
    }
    }
    // Reached only when closing was agreed to, or needed no question.
    QDialog::done(result);
}

void CFreqRangeDlg::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The grid, its editor and the password box have had their Enter.
        event->accept();
        return;
    case Qt::Key_Escape:
        // A way out that always works: nothing typed into the grid is kept.
        event->accept();
        // Escape with the focus on the Edit button is swallowed without closing the dialog.
        if (focusWidget() != editButton) {
            // The flag is set before reject(), so the done() that reject() calls closes at once.
            leaving_ = true;
            reject();
        }
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void RunFreqRangeDialog(AppContext& ctx, QWidget* parent) {
    // The prompter lives on this stack, which outlasts the dialog, because exec() blocks until the
    // dialog ends.
    Prompter prompter;
    CFreqRangeDlg dialog(ctx, prompter, parent);
    dialog.exec();
}

void RegisterFreqRangeDlg(EditorRegistry& registry) {
    // The dialog itself empties the channels new limits leave outside every
    // band; the channel table shows it afterwards.
    registry.RegisterDialog(EditorId::FrequencyRange, RunFreqRangeDialog,
                            {.refreshAfterClose = {EditorId::ChannelSetting}});
}

} // namespace vmr
