/*
 * Builds the scan-channel window and passes its edits on to a ScanChForm through a FormRunner. A
 * tab bar with one tab per scan-entry name sits above two columns of fields. The frequency rows go
 * in the left column, and the record fields are spread over both columns. Switching tabs and
 * pressing Enter are the two events handled here; both reach the form only inside runner_.Run. The
 * constructor opens the form and loads the binder only after every widget exists, so the first
 * load fills all of them.
 */
#include "editors/channels/qt/ScanChView.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace vmr {

CScanChView::CScanChView(AppContext& ctx, QWidget* parent)
    : CBoundView<ScanChForm>(ScanChForm::kFormId, parent, ctx) {
    setObjectName("ScanChView");
    auto* column = new QVBoxLayout(this);
    tabs = new QTabBar(this);
    tabs->setObjectName("tabs");
    tabs->setExpanding(false);
    for (std::string_view name : ScanEntryNames)
        tabs->addTab(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    column->addWidget(tabs);
    const auto columns = AddTwoColumns(column);
    ScanChForm& f = form_;

    // The left column takes the frequency rows first; AddRecordFields then gets both columns, so
    // its fields follow the frequency rows on the left.
    FieldColumn left(this, columns.first, binder_, runner_);
    const FrequencyRowWidgets rows = AddFrequencyRows(left, f, runner_);
    rxEdit = rows.rx;
    txEdit = rows.tx;
    nameEdit = rows.name;

    FieldColumn right(this, columns.second, binder_, runner_);
    const RecordFieldWidgets w =
        AddRecordFields(left, right, f, {"Deocde type", "Reverse backup", "Busy lock"});
    EndColumns(columns);
    stepCombo = w.step;
    powerCombo = w.power;

    // Moving the focus to the tab bar first makes the field being edited commit before the runner
    // stores the entry being left.
    connect(tabs, &QTabBar::currentChanged, &runner_, [this](int index) {
        // The box being edited commits as it loses the focus, then the entry
        // left is stored and the new one loaded.
        tabs->setFocus(Qt::TabFocusReason);
        runner_.Run([this, index] {
            form_.OnTabChanging();
            form_.OnTabChanged(index);
        });
    });
    // Enter anywhere in the view commits the receive box and goes no further.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    // The form is opened before binder_.Load so the binder reads the opened entry's values into
    // the fields.
    form_.Open();
    binder_.Load();
}

bool CScanChView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            runner_.Run([this] { form_.OnRxCommit(); });
            return true;
        }
    }
    // Other events, and key presses other than Return or Enter, go to the base class filter
    // unchanged.
    return CBoundView<ScanChForm>::eventFilter(watched, event);
}

void RegisterScanChView(EditorRegistry& registry) {
    // Each view that is opened is a new CScanChView under the given parent.
    registry.RegisterView(EditorId::ScanChannel, [](AppContext& ctx, QWidget* parent) {
        return new CScanChView(ctx, parent);
    });
}

} // namespace vmr
