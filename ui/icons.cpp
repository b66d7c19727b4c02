/*
 * Draws the program's icons with QPainter instead of loading image files. MakeIcon renders the
 * same picture at 16, 24 and 32 pixels. Each picture is written in a 32 by 32 coordinate space and
 * scaled to the pixmap, so Draw and its helpers never deal with the real size. Draw picks the
 * picture for a ToolIcon and builds several of them from shared pieces: a page, a radio, a PC and
 * an arrow whose colour and direction tell read from write.
 */
#include "ui/icons.h"

#include <QPainter>
#include <cmath>
#include <QPainterPath>
#include <QPixmap>

namespace pq {

namespace {

// The radio: a body with an antenna and a little screen.
void DrawRadio(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(70, 70, 80));
    // The antenna stands at 30% of the width and reaches down into the body, which starts at 28%
    // of the height, so the two overlap.
    p.drawLine(QPointF(r.left() + r.width() * 0.3, r.top()), QPointF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.3));
    p.drawRoundedRect(QRectF(r.left(), r.top() + r.height() * 0.28, r.width(), r.height() * 0.72), 2, 2);
    p.setBrush(QColor(140, 220, 140));
    p.setPen(Qt::NoPen);
    // The screen is 60% wide and 20% high, centred across the body at 40% of the height.
    p.drawRect(QRectF(r.left() + r.width() * 0.2, r.top() + r.height() * 0.4, r.width() * 0.6, r.height() * 0.2));
}

// The PC: a screen on a stand.
void DrawPc(QPainter& p, const QRectF& r) {
    p.setPen(QPen(QColor(40, 40, 40), 1.2));
    p.setBrush(QColor(90, 150, 220));
    p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.7));
    p.setBrush(QColor(60, 60, 60));
    // The stand is a narrower block, 40% of the width, below the screen, with a gap from 70% to
    // 78% of the height.
    p.drawRect(QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.78, r.width() * 0.4, r.height() * 0.18));
}

void DrawArrow(QPainter& p, QPointF from, QPointF to, QColor c) {
    p.setPen(QPen(c, 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF n(-d.y(), d.x());
    QPainterPath head;
    // The tip lies 2 units past the shaft end, which hides the shaft's round cap. The base lies 4
    // units back and 4 to each side, giving a head 8 units wide.
    head.moveTo(to + d * 2);
    head.lineTo(to - d * 4 + n * 4);
    head.lineTo(to - d * 4 - n * 4);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(head);
}

void DrawPage(QPainter& p) {
    QPainterPath page;
    page.moveTo(7, 3);
    page.lineTo(20, 3);
    // The cut from (20,3) to (26,9) is the folded corner; the two lines after the fill draw its
    // crease.
    page.lineTo(26, 9);
    page.lineTo(26, 29);
    page.lineTo(7, 29);
    page.closeSubpath();
    p.setPen(QPen(QColor(80, 80, 80), 1.3));
    p.setBrush(Qt::white);
    p.drawPath(page);
    p.drawLine(QPointF(20, 3), QPointF(20, 9));
    p.drawLine(QPointF(20, 9), QPointF(26, 9));
    p.setPen(QPen(QColor(150, 170, 200), 1.2));
    // Four text lines are drawn, at y = 13, 17, 21 and 25.
    for (int y = 13; y <= 25; y += 4) p.drawLine(QPointF(10, y), QPointF(23, y));
}

void Draw(QPainter& p, ToolIcon which) {
    switch (which) {
        case ToolIcon::NewFile:
            DrawPage(p);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(250, 190, 30));
            // A yellow dot on the lower right corner of the page tells New from a plain page.
            p.drawEllipse(QPointF(24, 24), 5, 5);
            break;
        case ToolIcon::OpenFile: {
            p.setPen(QPen(QColor(150, 110, 20), 1.3));
            p.setBrush(QColor(240, 200, 90));
            p.drawRect(QRectF(3, 8, 24, 19));
            p.drawRect(QRectF(3, 5, 10, 4));
            QPainterPath front;
            front.moveTo(3, 27);
            // The front flap is a slanted quadrilateral over the folder's back, drawn lighter so
            // the folder looks open.
            front.lineTo(8, 14);
            front.lineTo(30, 14);
            front.lineTo(27, 27);
            front.closeSubpath();
            p.setBrush(QColor(252, 222, 130));
            p.drawPath(front);
            break;
        }
        case ToolIcon::SaveFile:
            p.setPen(QPen(QColor(30, 50, 100), 1.3));
            p.setBrush(QColor(60, 100, 180));
            p.drawRoundedRect(QRectF(4, 4, 24, 24), 2, 2);
            p.setBrush(QColor(230, 230, 230));
            p.drawRect(QRectF(9, 4, 14, 9));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(8, 17, 16, 11));
            break;
        case ToolIcon::CommRead:
            DrawRadio(p, QRectF(2, 2, 11, 26));
            DrawPc(p, QRectF(19, 9, 12, 14));
            DrawArrow(p, QPointF(12, 26), QPointF(26, 26), QColor(20, 140, 40));
            break;
        case ToolIcon::CommWrite:
            DrawPc(p, QRectF(1, 9, 12, 14));
            DrawRadio(p, QRectF(19, 2, 11, 26));
            DrawArrow(p, QPointF(6, 28), QPointF(19, 28), QColor(200, 60, 30));
            break;
        case ToolIcon::CommPort:
            // A 9-pin serial connector.
            p.setPen(QPen(QColor(60, 60, 60), 1.3));
            p.setBrush(QColor(190, 190, 200));
            {
                QPainterPath shell;
                shell.moveTo(3, 9);
                shell.lineTo(29, 9);
                shell.lineTo(25, 23);
                shell.lineTo(7, 23);
                shell.closeSubpath();
                p.drawPath(shell);
            }
            p.setBrush(QColor(40, 40, 40));
            p.setPen(Qt::NoPen);
            // The lower row of 4 pins is offset by 2 units so that each pin sits between two of
            // the 5 pins above.
            for (int i = 0; i < 5; ++i) p.drawEllipse(QPointF(8 + i * 4, 13.5), 1.3, 1.3);
            for (int i = 0; i < 4; ++i) p.drawEllipse(QPointF(10 + i * 4, 18.5), 1.3, 1.3);
            break;
        case ToolIcon::About:
            p.setPen(QPen(QColor(20, 70, 160), 1.5));
            p.setBrush(QColor(70, 130, 220));
            // A blue disc with a white dot and a bar forms an "i".
            p.drawEllipse(QPointF(16, 16), 13, 13);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
            p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1, 1);
            break;
        case ToolIcon::Radio:
            DrawRadio(p, QRectF(9, 2, 14, 28));
            break;
        case ToolIcon::Channels:
            p.setPen(QPen(QColor(80, 80, 80), 1.2));
            p.setBrush(Qt::white);
            p.drawRect(QRectF(3, 5, 26, 22));
            p.setPen(QPen(QColor(120, 140, 190), 1));
            // Lines at y = 10, 15, 20 and 25, with a divider at x = 10, split the sheet into rows
            // and a number column.
            for (int y = 10; y < 27; y += 5) p.drawLine(QPointF(3, y), QPointF(29, y));
            p.drawLine(QPointF(10, 5), QPointF(10, 27));
            break;
        case ToolIcon::Settings:
            p.setPen(QPen(QColor(90, 90, 90), 4, Qt::SolidLine, Qt::FlatCap));
            // Eight thick strokes at 45° steps, from radius 9 to 13, form the teeth. The hub disc
            // of radius 9.5 then covers their inner ends, and a white hole of radius 4 finishes
            // the gear.
            for (int i = 0; i < 8; ++i) {
                const double a = i * 3.14159265 / 4;
                p.drawLine(QPointF(16 + 9 * std::cos(a), 16 + 9 * std::sin(a)), QPointF(16 + 13 * std::cos(a), 16 + 13 * std::sin(a)));
            }
            p.setPen(QPen(QColor(90, 90, 90), 1));
            p.setBrush(QColor(160, 160, 170));
            p.drawEllipse(QPointF(16, 16), 9.5, 9.5);
            p.setBrush(Qt::white);
            p.drawEllipse(QPointF(16, 16), 4, 4);
            break;
    }
}

}  // namespace

QIcon MakeIcon(ToolIcon which) {
    QIcon icon;
    // One pixmap is made for each size so QIcon can pick a sharp one for small and large buttons
    // instead of scaling a single bitmap.
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        // A factor of size/32 maps the 32-unit drawings onto the pixmap; at 16 pixels every
        // coordinate is halved.
        p.scale(size / 32.0, size / 32.0);
        Draw(p, which);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

}  // namespace pq
