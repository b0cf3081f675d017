/*
 * Tests the shared editor-form helpers through one small form, SignalForm. It checks key rules
 * that filter typed characters, including a rule that reads another field's current selection. It
 * checks a validation that, at commit, replaces an out-of-range or empty number before it is
 * stored. It checks a drop list that is rebuilt from the image at every refresh and keeps the
 * stored choice while that choice is still listed. SignalForm keeps the reset time in byte 0 and
 * the chosen row in byte 1, and marks row n as present when byte 0x10 + n is non-zero.
 * RefreshFromImage runs before CommitToImage in every test, so the fields hold values when they
 * are stored.
 */
#include "app/FormState.h"
#include "app/ComboFunctions.h"
#include "app/FieldFunctions.h"
#include "image/RadioImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vmr {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A form with a rule between two fields, a validated number and a list of
// rows that come from the image.
struct SignalForm : EditorForm {
    explicit SignalForm(RadioImage& image) : image_(image) {}

    ComboField delimiter = DropList({"*", "#", "A"});
    // A digit of the self ID is never the chosen delimiter.
    TextField selfId = EditBox(8, [this](char c) {
        return (IsDigit(c) || c == '*' || c == '#' || c == 'A') &&
               std::string(1, c) != delimiter.CurrentText();
    });
    FieldValidations validations;
    TextField resetTime = EditBox(3, IsDigit);
    // Add registers the check while the member is initialised, so this member must come after both
    // validations and resetTime; the commit test shows that "999" and "" both become 10 here.
    const FieldValidations::Check resetTimeDone =
        validations.Add([this] { ValidateIntField(resetTime, 0, 255, 10, 1, false); });
    ComboField row = DropList({});

    void RefreshFromImage() override {
        resetTime.text = IntText(image_[0]);
        std::vector<std::string> rows = {"None"};
        // "None" is always item 0; rows 1 to 8 follow in order, each only if its marker byte is
        // non-zero.
        for (int n = 1; n <= 8; ++n)
            if (image_[0x10 + n] != 0) rows.push_back(IntText(n));
        // A stored 0 maps to "None", and any other value maps to its number as text.
        SetItemsKeepingValue(row, rows, image_[1] == 0 ? "None" : IntText(image_[1]));
        // Falls back to item 0 ("None") when the kept value is not in the rebuilt list, as the end
        // of the list test shows.
        EnsureComboSelection(row, 0, false);
    }
    void CommitToImage() override {
        // Runs first, so stoi below reads text the check has already corrected; on an empty text
        // stoi would throw.
        validations.RunAll();
        image_[0] = static_cast<std::uint8_t>(std::stoi(resetTime.text));
        const std::string text = row.CurrentText();
        // The reverse of the refresh mapping: "None" is stored as 0.
        image_[1] = static_cast<std::uint8_t>(text == "None" ? 0 : std::stoi(text));
    }

private:
    RadioImage& image_;
};

TEST(KeyRule, PlainRulesStayPlainAndEmptyAcceptsAll) {
    const KeyRule none;
    // An empty rule converts to false but still accepts every character.
    EXPECT_FALSE(none);
    EXPECT_TRUE(none('x'));
    const KeyRule digits = IsDigit;
    EXPECT_TRUE(digits.IsPlain());
    EXPECT_TRUE(digits('7'));
    EXPECT_FALSE(digits('x'));
    const KeyRule lambda = [](char c) { return c == 'x'; }; // no capture: plain
    EXPECT_TRUE(lambda.IsPlain());
    EXPECT_TRUE(lambda('x'));
}

TEST(KeyRule, ARuleReadingAnotherFieldFollowsItsCurrentValue) {
    RadioImage image;
    SignalForm form(image);
    EXPECT_FALSE(form.selfId.accepts.IsPlain());
    form.delimiter.current = 0;
    EXPECT_FALSE(form.selfId.accepts('*'));
    EXPECT_TRUE(form.selfId.accepts('#'));
    form.delimiter.current = 1;
    EXPECT_TRUE(form.selfId.accepts('*'));
    EXPECT_FALSE(form.selfId.accepts('#'));
    EXPECT_FALSE(form.selfId.accepts('E'));
}

TEST(FieldValidations, CommitValidatesATypedValueFirst) {
    RadioImage image;
    SignalForm form(image);
    form.RefreshFromImage();
    for (const auto& [typed, stored] :
         std::vector<std::pair<std::string, int>>{{"999", 10}, {"", 10}, {"200", 200}}) {
        form.resetTime.text = typed; // as typed, never left
        form.CommitToImage();
        EXPECT_EQ(image[0], stored) << '"' << typed << '"';
        // The validation writes the corrected value back into the field, not only into the image.
        EXPECT_EQ(form.resetTime.text, IntText(stored));
    }
}

TEST(ComboFunctions, AListFromTheImageIsRebuiltAtEveryRefresh) {
    RadioImage image;
    image.Fill(0x10, 0x20, 0);
    image[0x12] = 1;
    image[1] = 2;
    SignalForm form(image);
    form.RefreshFromImage();
    EXPECT_EQ(form.row.items, (std::vector<std::string>{"None", "2"}));
    EXPECT_EQ(form.row.CurrentText(), "2");

    // A row made elsewhere since, and stored as the choice: shown, kept.
    image[0x15] = 1;
    // Row 5 did not exist at the first refresh; because the list is rebuilt, the stored choice 5
    // is found and shown.
    image[1] = 5;
    form.RefreshFromImage();
    EXPECT_EQ(form.row.CurrentText(), "5");
    form.CommitToImage();
    EXPECT_EQ(image[1], 5);

    // A row gone: the list's default.
    image[0x15] = 0;
    // With row 5's marker cleared, the selection falls back to "None" even though image[1] still
    // holds 5.
    form.RefreshFromImage();
    EXPECT_EQ(form.row.CurrentText(), "None");
}

} // namespace
} // namespace vmr
