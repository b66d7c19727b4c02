/*
 * Builds the manual window: a text browser that shows the given markdown above a single Close
 * button. The window is sized to the screen.
 */
#include "app/gui/frm_manual.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "lang/text_keys.h"

namespace pq {

FrmManual::FrmManual(const DialogEnv& env, const QString& markdown, QWidget* parent)
    : KitDialog(env, parent, "frmManual", txt::kManualCaption) {
    Text1 = new QTextBrowser(this);
    // Links in the manual open in the system's handler, not inside the browser.
    Text1->setOpenExternalLinks(true);
    Text1->setMarkdown(markdown);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* top = new QVBoxLayout(this);
    top->addWidget(Text1);
    top->addWidget(buttons);
    ApplyTexts();
    // Most of a small screen: a manual is read, not glanced at.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1024, 768);
    // Width is 90% of the screen, capped at 900; height is 85%. With the 1024x768 fallback:
    // min(900, 921) = 900 wide and 768*85/100 = 652 high.
    resize(std::min(900, screen.width() * 9 / 10), screen.height() * 85 / 100);
    // Keyboard focus starts on Close rather than in the text.
    buttons->button(QDialogButtonBox::Close)->setFocus();
}

}  // namespace pq
