/*
 * Tests the form framework with a small form and a view bound to it. The form declares its fields
 * with key filters, a check run when a box is left, a drop list, upper-casing boxes and a spin
 * with step rules. CBoundView's binder ties each widget to its field. The tests type, paste, send
 * keys and commit, then read widget text and image bytes; the view's now value supplies the spin's
 * clock. The last test keeps two boxes alive after their form and binder are destroyed.
 */
#include "app/FieldFunctions.h"
#include "app/qt/BaseFormView.h"
#include "app/qt/FormBinder.h"
#include "app/qt/SpinEdit.h"
#include "image/RadioImage.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vmr {
namespace {

// Only upper-case A to D are accepted, so a lower-case letter passes only if upper-casing runs
// before this filter.
bool DtmfDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'D') || c == '*' || c == '#';
}

// A form with a box validated when left, a key rule that depends on another
// field, upper-casing boxes and a millisecond spin.
struct DtmfLikeForm : EditorForm {
    explicit DtmfLikeForm(RadioImage& image) : image_(image) {}

    // Must be declared before resetTimeDone, which calls Add in its initialiser; members are
    // initialised in declaration order.
    FieldValidations validations;
    TextField resetTime = EditBox(3, [](char c) { return c >= '0' && c <= '9'; });
    const FieldValidations::Check resetTimeDone =
        validations.Add([this] { ValidateIntField(resetTime, 0, 255, 10, 1, false); });
    ComboField delimiter = DropList({"*", "#", "A"});
    TextField selfId = UpperCaseBox(
        8, [this](char c) { return DtmfDigit(c) && std::string(1, c) != delimiter.CurrentText(); });
    TextField alias = UpperCaseBox(6);
    TextField firstDigit = SpinBox(4, nullptr, SpinSteps{10, {{5000, 50}}});

    void RefreshFromImage() override {
        resetTime.text = IntText(image_[0]);
        // A stored byte of 3 or more is outside the three entries and shows the first one.
        delimiter.current = image_[1] < 3 ? image_[1] : 0;
        alias.text = "xy";
        firstDigit.text = "0";
    }
    void CommitToImage() override {
        // Runs every added check before stoi parses the text, so a box still being edited, such as
        // one holding 999, is corrected before it is stored.
        validations.RunAll();
        image_[0] = static_cast<std::uint8_t>(std::stoi(resetTime.text));
    }
    // Each step is kept within 0..2550.
    void OnFirstDigitStep(int delta) { StepIntSpin(firstDigit, {0, 2550}, delta, false); }

private:
    RadioImage& image_;
};

class DtmfLikeView : public CBoundView<DtmfLikeForm> {
public:
    explicit DtmfLikeView(RadioImage& image) : CBoundView<DtmfLikeForm>(901, nullptr, image) {
        binder_.Bind(resetTime, form_.resetTime, form_.resetTimeDone);
        binder_.Bind(delimiter, form_.delimiter, [] {});
        binder_.Bind(selfId, form_.selfId);
        binder_.Bind(alias, form_.alias);
        // The spin's steps go to the form, which applies the field's limits.
        binder_.Bind(firstDigit, form_.firstDigit,
                     [this](int delta) { form_.OnFirstDigitStep(delta); });
        // The spin reads its time from now, so the tests can set how long a key has been held
        // without waiting.
        firstDigit->SetClock([this] { return now; });
    }
    QLineEdit* resetTime = new QLineEdit(this);
    QComboBox* delimiter = new QComboBox(this);
    QLineEdit* selfId = new QLineEdit(this);
    QLineEdit* alias = new QLineEdit(this);
    CSpinEdit* firstDigit = new CSpinEdit(this);
    qint64 now = 0;
};

// setCurrentIndex alone does not emit activated, which Qt sends only for user choices; the
// explicit emit makes the binder react as if the user had picked the entry.
void Pick(QComboBox* combo, int index) {
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// A commit made while a box still has focus runs that box's check first (999 becomes 10 in both
// box and image). Text already validated by editingFinished is stored unchanged.
TEST(FormFramework, CommitFinishesTheBoxBeingEdited) {
    RadioImage image;
    image[0] = 20;
    DtmfLikeView view(image);
    view.RefreshFromImage();
    view.show();
    view.resetTime->setFocus();
    view.resetTime->selectAll();
    QTest::keyClicks(view.resetTime, "999");
    view.CommitToImage(); // Ctrl+S while the box still has the focus
    EXPECT_EQ(image[0], 10);
    EXPECT_EQ(view.resetTime->text(), "10");

    // Typed and validated: the commit stores it as it is.
    view.resetTime->selectAll();
    QTest::keyClicks(view.resetTime, "42");
    emit view.resetTime->editingFinished();
    view.CommitToImage();
    EXPECT_EQ(image[0], 42);
}

// Worked: with "#" as delimiter, "1#*2" loses "#"; with "*" as delimiter, "#*3" loses "*", giving
// "12#3".
TEST(FormFramework, KeyRuleFollowsTheOtherFieldAsItIsChosen) {
    RadioImage image;
    DtmfLikeView view(image);
    view.RefreshFromImage();
    view.show();
    Pick(view.delimiter, 1); // "#"
    view.selfId->setFocus();
    QTest::keyClicks(view.selfId, "1#*2");
    EXPECT_EQ(view.selfId->text(), "1*2");
    Pick(view.delimiter, 0); // "*": now "#" may be typed, "*" not, and the
    view.selfId->end(false); // box's text is held to the rule as it stands
    QTest::keyClicks(view.selfId, "#*3");
    EXPECT_EQ(view.selfId->text(), "12#3");
}

TEST(FormFramework, TypedAndPastedLettersBecomeUpperCase) {
    RadioImage image;
    DtmfLikeView view(image);
    view.RefreshFromImage();
    view.show();
    // Upper-casing comes before the key rule, which takes only "A".."D".
    view.selfId->setFocus();
    QTest::keyClicks(view.selfId, "1abe");
    EXPECT_EQ(view.selfId->text(), "1AB");
    QApplication::clipboard()->setText("cx9");
    view.selfId->paste();
    EXPECT_EQ(view.selfId->text(), "1ABC9");

    // Loaded text keeps its case; only what is typed is changed.
    EXPECT_EQ(view.alias->text(), "xy");
    view.alias->setFocus();
    view.alias->end(false);
    QTest::keyClicks(view.alias, "z");
    EXPECT_EQ(view.alias->text(), "xyZ");
}

// With the key held, steps at 4000 ms still add 10, while from the field's 5000 ms mark the larger
// step applies (20 becomes 50). After the release a single click steps by 10 again.
TEST(FormFramework, AHeldSpinStepsAsItsFieldSays) {
    RadioImage image;
    DtmfLikeView view(image);
    view.RefreshFromImage();
    view.show();
    view.firstDigit->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(view.firstDigit, &press); // starts the hold, steps once
    EXPECT_EQ(view.firstDigit->Edit()->text(), "10");
    view.now = 4000;
    view.firstDigit->stepBy(1);
    EXPECT_EQ(view.firstDigit->Edit()->text(), "20");
    view.now = 5000;
    view.firstDigit->stepBy(1);
    EXPECT_EQ(view.firstDigit->Edit()->text(), "50");
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(view.firstDigit, &release);
    view.now = 9000;
    view.firstDigit->stepBy(-1); // a click: the single step
    EXPECT_EQ(view.firstDigit->Edit()->text(), "40");
}

// The box and dependent are bound inside a scope and outlive both the form and the binder; typing
// into them afterwards must not reach the destroyed form.
TEST(FormFramework, ABoxOutlivingItsFormKeepsItsPlainRules) {
    auto box = std::make_unique<QLineEdit>();
    auto dependent = std::make_unique<QLineEdit>();
    {
        RadioImage image;
        DtmfLikeForm form(image);
        FormBinder binder;
        binder.Bind(box.get(), form.resetTime);
        binder.Bind(dependent.get(), form.selfId);
    }
    // The form is gone: a rule that read it is no longer asked.
    QTest::keyClicks(box.get(), "12x34");
    // Worked: "x" is refused and the width of 3 stops "4", leaving 123.
    EXPECT_EQ(box->text(), "123");
    QTest::keyClicks(dependent.get(), "ab");
    EXPECT_EQ(dependent->text(), "AB");
}

} // namespace
} // namespace vmr
