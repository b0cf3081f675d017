// The manual's window: the contents and a search over the pages on the left,
// the page on the right. The pages come from the program's resources, so it
// needs neither a network nor a browser.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;
class QUrl;

namespace vmr {

class CHelpWindow : public QWidget {
public:
    explicit CHelpWindow(QWidget* parent = nullptr);

    // Shows a page of the manual by its file name ("vfo.html"), at the place
    // named section when it has one ("tot"); an unknown name shows the
    // contents page.
    void ShowPage(const QString& file, const QString& section = {});
    QString CurrentPage() const { return current_; }
    QString CurrentSection() const { return section_; }

    // Fills the results list with the titles of the pages that hold every word
    // of text (empty text: no results).
    void Search(const QString& text);
    QStringList ResultPages() const { return results_; }

    QTreeWidget* Contents() const { return contents_; }
    QLineEdit* SearchBox() const { return search_; }
    QListWidget* Results() const { return resultList_; }
    QTextBrowser* Browser() const { return browser_; }

private:
    void OnLink(const QUrl& url);
    void SelectInContents(const QString& file);

    QTreeWidget* contents_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* resultList_ = nullptr;
    QTextBrowser* browser_ = nullptr;
    std::vector<std::string> texts_; // the plain text of each page, in contents order
    QStringList results_;
    QString current_;
    QString section_;
};

} // namespace vmr
