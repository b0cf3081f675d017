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
    connect(editButton, &QPushButton::clicked, this, [this] { SubmitPassword(); });
    connect(passwordEdit, &QLineEdit::returnPressed, this, [this] { SubmitPassword(); });

    auto* f11 = new QShortcut(QKeySequence(Qt::Key_F11), this);
    f11->setContext(Qt::WindowShortcut);
    connect(f11, &QShortcut::activated, this, [this] { ShowPrompt(); });

    form_.Open();
    binder_.Load();
    int width = 0;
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
    binder_.Run([this, &unlocked] { unlocked = form_.OnSubmitPassword(); });
    if (unlocked) {
        grid->setFocus(Qt::OtherFocusReason);
        return;
    }
    prompter_.Tell(this, QString(), Q(kPasswordErrorText));
    passwordEdit->setFocus(Qt::OtherFocusReason);
}

void CFreqRangeDlg::done(int result) {
    bool closed = false;
    // A close asked for while a handler runs waits for the user's next try.
    if (binder_.Busy()) return;
    binder_.Run([this, &closed] { closed = form_.Close(); });
    if (!closed) {
        prompter_.Tell(this, QString(), Q(kBandInvalidText));
        return;
    }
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
        // A cancel goes through the close rules like any other close.
        event->accept();
        if (focusWidget() != editButton) reject();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void RunFreqRangeDialog(AppContext& ctx, QWidget* parent) {
    Prompter prompter;
    CFreqRangeDlg dialog(ctx, prompter, parent);
    dialog.exec();
}

void RegisterFreqRangeDlg(EditorRegistry& registry) {
    // Afterwards the channels the new limits leave outside every band are
    // reset, and the channel table shows it.
    registry.RegisterDialog(
        EditorId::FrequencyRange, RunFreqRangeDialog,
        {.afterClose = [](AppContext& ctx,
                          const BandLimitCache& before) { ResetChannelsOutsideBands(ctx, before); },
         .refreshAfterClose = {EditorId::ChannelSetting}});
}

} // namespace vmr
