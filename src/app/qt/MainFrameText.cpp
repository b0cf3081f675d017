// File -> "Export as text…" and "Import from text…": the codeplug as a YAML
// text (src/text).
#include "app/Document.h"
#include "app/FileWriter.h"
#include "app/Shell.h"
#include "app/qt/FileIo.h"
#include "app/qt/MainFrame.h"
#include "app/qt/Prompter.h"
#include "image/CodeplugFile.h"
#include "text/CodeplugText.h"

#include <QFileInfo>

#include <memory>

namespace vmr {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// A codeplug text is far smaller; anything larger is no codeplug text.
constexpr std::size_t kMaxTextSize = 64u << 20;

} // namespace

void CMainFrame::OnExportText() {
    CommitAllViews();
    const QString named =
        Q(ctx_.CurrentFile.empty() ? ctx_.settings.ModelDataFile : ctx_.CurrentFile);
    const QString path = prompter_->SaveTextName(this, Q(ctx_.settings.DataDir),
                                                 QFileInfo(named).completeBaseName() + ".yaml");
    if (path.isEmpty()) return;
    const std::string text = text::WriteCodeplugText(ctx_.image, ctx_.tones);
    const FileResult r =
        WriteFileAtomically(NativePath(path), std::vector<std::uint8_t>(text.begin(), text.end()));
    if (!r.ok) {
        prompter_->Tell(this, Caption(), Q(FileErrorText(r)));
        return;
    }
    ShowStatus(tr("Saved %1").arg(path));
}

void CMainFrame::OnImportText() {
    CommitAllViews();
    const QString path = prompter_->OpenTextName(this, Q(ctx_.settings.DataDir));
    if (path.isEmpty()) return;
    std::vector<std::uint8_t> bytes;
    const FileResult read = ReadWholeFile(NativePath(path).string(), bytes, kMaxTextSize);
    if (!read.ok) {
        prompter_->Tell(this, Caption(), Q(FileErrorText(read)));
        return;
    }
    // The text goes over the codeplug as it is now: what it leaves out stays.
    auto image = std::make_unique<RadioImage>(ctx_.image);
    auto tones = std::make_unique<ToneStandardTable>(ctx_.tones);
    const text::LoadResult r = text::LoadCodeplugText(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), *image,
        *tones);
    if (!r.Ok()) {
        QString message = tr("%1 was not imported:").arg(path);
        const std::size_t shown = std::min<std::size_t>(r.problems.size(), 10);
        for (std::size_t i = 0; i < shown; ++i)
            message += "\n" + Q(text::ProblemText(r.problems[i]));
        if (r.problems.size() > shown)
            message += "\n" + tr("… and %1 more").arg(r.problems.size() - shown);
        prompter_->Tell(this, Caption(), message);
        return;
    }
    // One step, the five-tone standards with it; the views and the mark
    // follow the document's notice.
    ChangeDocument(ctx_, "Import from text", nullptr, [&] {
        ctx_.image = *image;
        ctx_.tones = *tones;
        DeriveBandLimits(ctx_);
    });
    ShowStatus(tr("Imported %1").arg(path));
}

} // namespace vmr
