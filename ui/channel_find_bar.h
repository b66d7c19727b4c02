#pragma once
// The bar over the channel grid that finds channels: a search box with previous and next,
// "show only matches", how many match, and a box that goes to a channel number. It only
// holds the controls; the window's channel list commands act on them.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace pq {

class ChannelFindBar : public QWidget {
    Q_OBJECT
public:
    explicit ChannelFindBar(QWidget* parent = nullptr);

    QLineEdit* FindText = nullptr;
    QToolButton* FindPrevious = nullptr;
    QToolButton* FindNext = nullptr;
    QCheckBox* FindFilter = nullptr;
    QLabel* FindStatus = nullptr;
    QLineEdit* GoToText = nullptr;
    QToolButton* FindClose = nullptr;

    // The status line: plain, or a problem in red.
    void SetStatus(const QString& text, bool problem);

signals:
    // Enter in the search box (Shift+Enter: backwards).
    void findRequested(bool forward);
    // Enter in the channel number box.
    void goToRequested();
    // Escape in the bar, or its close button.
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

}  // namespace pq
