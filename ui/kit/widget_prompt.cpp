/*
 * Shows the program's questions and file choices with Qt widgets. Ask maps the prompt's button and
 * icon enums onto a QMessageBox and its result back to an Answer. The two file methods open the
 * standard Qt file dialogs at StartPath, with the pipe-separated filter turned into Qt's form by
 * QtFileFilter. A chosen file's folder is written to the user settings, where the next StartPath
 * reads it back.
 */
#include "ui/kit/widget_prompt.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace pq {

namespace {

// Message boxes without a title of their own carry the program's.
QString TitleOr(const std::string& title) {
    // An empty title falls back to a fixed program title.
    return title.empty() ? QStringLiteral("PQ_604ZND") : QString::fromStdString(title);
}

}  // namespace

QString QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    // Parts are read as description then pattern: "All|*.*;*.txt" gives "All (*.* *.txt)", while a
    // description that already holds "(" is kept as written.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QString pattern = parts[i + 1].trimmed().replace(';', ' ');
        out << (desc.contains('(') ? desc : desc + " (" + pattern + ")");
    }
    // A leftover odd part becomes a filter of its own; an empty filter string yields an empty
    // result.
    if (parts.size() % 2 == 1 && !parts.back().trimmed().isEmpty()) out << parts.back().trimmed();
    return out.join(";;");
}

Answer WidgetPrompt::Ask(const std::string& text, const std::string& title, Buttons buttons, Icon icon) {
    // parent_ is a QPointer, so a destroyed parent window gives null here and the box belongs to
    // no window.
    QMessageBox box(parent_);
    box.setWindowTitle(TitleOr(title));
    box.setText(QString::fromStdString(text));
    switch (icon) {
        case Icon::None: box.setIcon(QMessageBox::NoIcon); break;
        case Icon::Information: box.setIcon(QMessageBox::Information); break;
        case Icon::Warning: box.setIcon(QMessageBox::Warning); break;
        case Icon::Question: box.setIcon(QMessageBox::Question); break;
        case Icon::Critical: box.setIcon(QMessageBox::Critical); break;
    }
    QMessageBox::StandardButtons set;
    switch (buttons) {
        case Buttons::Ok: set = QMessageBox::Ok; break;
        case Buttons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
        case Buttons::YesNo: set = QMessageBox::Yes | QMessageBox::No; break;
        case Buttons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; break;
        case Buttons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    // A short message makes a box narrower than its title; the window manager would cut the title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // The title's pixel width plus 120 goes into an empty row under the grid, spanning all its
        // columns, so the box is at least that wide.
        const int titleWidth = box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120;
        grid->addItem(new QSpacerItem(titleWidth, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), grid->rowCount(), 0,
                      1, grid->columnCount());
    }
    switch (box.exec()) {
        case QMessageBox::Ok: return Answer::Ok;
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        case QMessageBox::Retry: return Answer::Retry;
        // Any other result, such as Cancel or a box closed without a button, counts as Cancel,
        // except with the single Ok button, where it counts as Ok.
        default: return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

QString StartPath(const std::string& initial) {
    const QFileInfo given(QString::fromStdString(initial));
    // A file of a known folder opens there; a bare name ("new.dat") opens in the folder
    // last used, or at first in the user's documents.
    if (given.isAbsolute() && given.dir().exists()) return given.absoluteFilePath();
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    QString folder = s.value(QStringLiteral("Settings/LastFolder")).toString();
    // A stored folder that no longer exists falls back to the documents folder, then to the home
    // folder.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    // A bare "new.dat" becomes that name inside the chosen folder; an empty name gives the folder
    // alone.
    return given.fileName().isEmpty() ? folder : QDir(folder).filePath(given.fileName());
}

namespace {

std::optional<std::string> Chosen(const QString& file) {
    // A cancelled dialog returns an empty name: nullopt, and the stored folder stays.
    if (file.isEmpty()) return std::nullopt;
    QSettings s(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND"));
    // The chosen file's absolute folder is where the next StartPath starts.
    s.setValue(QStringLiteral("Settings/LastFolder"), QFileInfo(file).absolutePath());
    return file.toStdString();
}

}  // namespace

std::optional<std::string> WidgetPrompt::OpenFileName(const std::string& filter, const std::string& initial) {
    return Chosen(QFileDialog::getOpenFileName(parent_, QString(), StartPath(initial), QtFileFilter(filter)));
}

std::optional<std::string> WidgetPrompt::SaveFileName(const std::string& filter, const std::string& initial) {
    return Chosen(QFileDialog::getSaveFileName(parent_, QString(), StartPath(initial), QtFileFilter(filter)));
}

}  // namespace pq
