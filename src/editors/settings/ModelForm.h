// The model information editor: the radio's identity block and the date of its
// last write (layout::identity, layout::writeDate: serial number, model name,
// model code, firmware version, last program date).
#pragma once

#include "app/FormState.h"
#include "image/RadioImage.h"

#include <string>

namespace vmr {

// Character tests of the identity texts; a letter passes in either case.
bool IsIdentityAlnum(char c);
bool IsIdentityPrintable(char c);

// The text of an identity field: its characters from the start while they pass
// test, at most width of them.
std::string ReadIdentityText(const RadioImage& image, std::size_t offset, std::size_t width,
                             CharRule test);

// "YYYY-MM-DD" of the last-program stamp (layout::writeDate) when it is a valid
// calendar date, otherwise empty text.
std::string LastProgramDateText(const RadioImage& image);

class ModelForm : public EditorForm {
public:
    static constexpr int kFormId = 200;

    explicit ModelForm(RadioImage& image) : image_(image) {}

    // A paste keeps the text before its first refused character: joining
    // what is left around refused ones would make a number that never existed.
    static TextField IdentityBox(int maxLength, CharRule rule) {
        TextField f = EditBox(maxLength, rule);
        f.stopAtRefused = true;
        return f;
    }
    TextField serial = IdentityBox(8, IsIdentityAlnum);
    TextField modelName = IdentityBox(8, IsIdentityAlnum);
    TextField modelCode = IdentityBox(16, IsIdentityPrintable);
    TextField firmware = ReadOnlyBox(8);
    TextField date = ReadOnlyBox(10);

    void RefreshFromImage() override;
    void CommitToImage() override;

private:
    RadioImage& image_;
};

} // namespace vmr
