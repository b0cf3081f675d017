/*
 * Builds the modal dialogs for the channel table's tools. Bulk edit, rename and sort each create
 * their form from the context, bank and rows, lay out widgets over its fields and run the dialog.
 * When the dialog is accepted they apply the form and turn the outcome into status text with
 * DescribeOutcome. Bulk edit and rename copy widget changes into the form as they happen and
 * refresh a summary or preview. Sort and find read their widgets only after acceptance. A cancel
 * returns an empty text, or false for find, and nothing is applied.
 */
#include "editors/channels/qt/TableToolsDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vmr {

namespace {

// Uses the view's explicit size, so the text needs no terminating null.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Ok accepts and Cancel rejects, so exec returns Accepted only through Ok. The box is returned so
// that rename can turn its Ok button off.
QDialogButtonBox* AddButtons(QDialog& dialog, QBoxLayout* layout) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    return buttons;
}

} // namespace

QString RunBulkEditDialog(AppContext& ctx, Bank bank, std::vector<int> rows, QWidget* parent) {
    BulkEditForm form(ctx, bank, std::move(rows));
    // The dialog lives on the stack and is the parent of every widget. The lambdas capture form
    // and summary by reference, which holds because they are connected with the dialog as context
    // and die with it.
    QDialog dialog(parent);
    dialog.setObjectName("bulkEditDialog");
    dialog.setWindowTitle(QObject::tr("Bulk edit"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* grid = new QGridLayout();
    layout->addLayout(grid);
    auto* summary = new QLabel(&dialog);
    summary->setObjectName("summary");
    const auto update = [&] { summary->setText(Q(form.Summary())); };
    for (std::size_t i = 0; i < form.columns.size(); ++i) {
        BulkEditForm::Column& c = form.columns[i];
        auto* check = new QCheckBox(Q(c.header), &dialog);
        check->setObjectName(QString("use %1").arg(Q(c.header)));
        auto* value = new QComboBox(&dialog);
        value->setObjectName(QString("value %1").arg(Q(c.header)));
        value->setEditable(c.editable);
        for (const std::string& e : c.entries) value->addItem(Q(e));
        if (c.editable) value->setEditText(Q(c.text));
        // Each value box starts disabled and follows its checkbox, so only the columns ticked for
        // use can be edited.
        value->setEnabled(false);
        const int row = static_cast<int>(i);
        grid->addWidget(check, row, 0);
        grid->addWidget(value, row, 1);
        // i is captured by value so each handler writes its own column; c, the reference, is not
        // captured.
        QObject::connect(check, &QCheckBox::toggled, &dialog, [&, value, i](bool on) {
            form.columns[i].use = on;
            value->setEnabled(on);
            update();
        });
        // This is connected after the items and the edit text are set, so filling the box does not
        // write into form.columns[i].text.
        QObject::connect(value, &QComboBox::currentTextChanged, &dialog,
                         [&, i](const QString& text) {
                             form.columns[i].text = text.toStdString();
                             update();
                         });
    }
    layout->addWidget(summary);
    AddButtons(dialog, layout);
    // Shows the summary of the untouched form before the dialog opens.
    update();
    if (dialog.exec() != QDialog::Accepted) return {};
    return Q(DescribeOutcome(form.Apply()));
}

QString RunRenameDialog(AppContext& ctx, Bank bank, std::vector<int> rows, QWidget* parent) {
    RenameForm form(ctx, bank, std::move(rows));
    QDialog dialog(parent);
    dialog.setObjectName("renameDialog");
    dialog.setWindowTitle(QObject::tr("Rename channels"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout();
    layout->addLayout(fields);
    auto* pattern = new QLineEdit(Q(form.pattern), &dialog);
    pattern->setObjectName("pattern");
    auto* start = new QLineEdit(Q(form.start), &dialog);
    start->setObjectName("start");
    auto* step = new QLineEdit(Q(form.step), &dialog);
    step->setObjectName("step");
    fields->addRow(QObject::tr("&Template:"), pattern);
    fields->addRow(QObject::tr("Counter &start:"), start);
    fields->addRow(QObject::tr("Counter s&tep:"), step);
    layout->addWidget(new QLabel(
        QObject::tr("Fields: {name}  {n}  {n:02}  {ch}  {mhz}  {mhz:.3f}  {khz}  {band}"),
        &dialog));
    auto* preview = new QPlainTextEdit(&dialog);
    preview->setObjectName("preview");
    preview->setReadOnly(true);
    preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    preview->setMinimumSize(460, 240);
    layout->addWidget(preview, 1);
    QDialogButtonBox* buttons = AddButtons(dialog, layout);
    // Any of the three edits copies all three texts into the form. The preview is then rebuilt
    // from them, and Ok is enabled only while Preview reports no error.
    const auto update = [&] {
        form.pattern = pattern->text().toStdString();
        form.start = start->text().toStdString();
        form.step = step->text().toStdString();
        QStringList lines;
        for (const std::string& l : form.PreviewLines()) lines << Q(l);
        preview->setPlainText(lines.join('\n'));
        buttons->button(QDialogButtonBox::Ok)->setEnabled(form.Preview().error.empty());
    };
    for (QLineEdit* e : {pattern, start, step})
        QObject::connect(e, &QLineEdit::textChanged, &dialog, update);
    // Calling update once before exec makes the preview and the Ok button match the form's
    // starting values.
    update();
    if (dialog.exec() != QDialog::Accepted) return {};
    return Q(DescribeOutcome(form.Apply()));
}

QString RunSortDialog(AppContext& ctx, Bank bank, std::vector<int> rows, QWidget* parent) {
    SortForm form(ctx, bank, std::move(rows));
    QDialog dialog(parent);
    dialog.setObjectName("sortDialog");
    dialog.setWindowTitle(QObject::tr("Sort channels"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(Q(form.Scope()), &dialog));
    auto* fields = new QFormLayout();
    layout->addLayout(fields);
    auto* key = new QComboBox(&dialog);
    key->setObjectName("key");
    for (const std::string& k : form.keys) key->addItem(Q(k));
    auto* descending = new QCheckBox(QObject::tr("&Descending"), &dialog);
    descending->setObjectName("descending");
    fields->addRow(QObject::tr("Sort &by:"), key);
    fields->addRow(QString(), descending);
    layout->addWidget(new QLabel(QObject::tr("Empty channels go last."), &dialog));
    AddButtons(dialog, layout);
    if (dialog.exec() != QDialog::Accepted) return {};
    // The combo's items were added in the order of form.keys, so the selected index is also the
    // index of the key in form.keys.
    form.key = key->currentIndex();
    form.descending = descending->isChecked();
    return Q(DescribeOutcome(form.Apply()));
}

bool RunFindDialog(FindForm& form, QWidget* parent) {
    QDialog dialog(parent);
    dialog.setObjectName("findDialog");
    dialog.setWindowTitle(QObject::tr("Find channel"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* fields = new QFormLayout();
    layout->addLayout(fields);
    auto* by = new QComboBox(&dialog);
    by->setObjectName("by");
    // The items follow kByNames, so form.by doubles as the combo index. It is preselected so that
    // the previous choice shows again.
    for (std::string_view b : FindForm::kByNames) by->addItem(Q(b));
    by->setCurrentIndex(form.by);
    auto* query = new QLineEdit(Q(form.query), &dialog);
    query->setObjectName("query");
    fields->addRow(QObject::tr("Find &by:"), by);
    fields->addRow(QObject::tr("&What:"), query);
    AddButtons(dialog, layout);
    query->setFocus();
    if (dialog.exec() != QDialog::Accepted) return false;
    // The form is written only on acceptance, so a cancel leaves the previous search as it was.
    form.by = by->currentIndex();
    // Spaces around the query are dropped; for example, "  145 " is stored as "145".
    form.query = query->text().trimmed().toStdString();
    return true;
}

} // namespace vmr
