// Draws every picture of Pronova 2004 with QPainter and writes them as PNG files.
//
//   pnv_pictures <output folder>
//
// Toolbar and league icons are drawn on a 32-unit grid and written at 16 x 16 (the toolbar
// size) and 32 x 32 ("@2x", for high-density screens).

#include <QColor>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

QString g_out;

bool save(const QImage& img, const QString& name) {
    const QString path = g_out + "/" + name;
    if (!img.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QFont font(double pixelSize, bool bold = true, const char* family = "DejaVu Sans") {
    QFont f(family);
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixelSize))));
    f.setBold(bold);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// A football: white ball with dark patches.
void drawBall(QPainter& p, QPointF c, double r) {
    p.save();
    QRadialGradient g(c - QPointF(r * 0.35, r * 0.35), r * 1.4);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, QColor(170, 170, 170));
    p.setPen(QPen(QColor(40, 40, 40), std::max(0.8, r / 12)));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setBrush(QColor(30, 30, 30));
    p.setPen(Qt::NoPen);
    auto pent = [&](QPointF m, double s, double rot) {
        QPolygonF poly;
        for (int i = 0; i < 5; ++i) {
            const double a = rot + i * 2 * M_PI / 5 - M_PI / 2;
            poly << m + QPointF(std::cos(a) * s, std::sin(a) * s);
        }
        p.drawPolygon(poly);
    };
    pent(c, r * 0.36, 0);
    for (int i = 0; i < 5; ++i) {
        const double a = i * 2 * M_PI / 5 - M_PI / 2;
        const QPointF m = c + QPointF(std::cos(a) * r * 0.86, std::sin(a) * r * 0.86);
        p.save();
        p.setClipRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
        QPainterPath clip;
        clip.addEllipse(c, r * 0.97, r * 0.97);
        p.setClipPath(clip);
        pent(m, r * 0.3, M_PI);
        p.restore();
    }
    p.restore();
}

// ---- icons on a 32-unit grid ------------------------------------------------------------

using Painter = std::function<void(QPainter&)>;

bool writeIcon(const QString& base, const Painter& draw) {
    bool ok = true;
    for (int size : {16, 32}) {
        QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(size / 32.0, size / 32.0);
        draw(p);
        p.end();
        ok = save(img, size == 16 ? base + ".png" : base + "@2x.png") && ok;
    }
    return ok;
}

QPen pen(QColor c, double w = 2.0) {
    QPen p(c, w);
    p.setJoinStyle(Qt::RoundJoin);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

void sheet(QPainter& p, QRectF r, QColor fill = QColor(252, 252, 245)) {
    p.setPen(pen(QColor(60, 60, 70), 2));
    p.setBrush(fill);
    p.drawRoundedRect(r, 2, 2);
}

void plus(QPainter& p, QPointF c, QColor col = QColor(20, 150, 40)) {
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 8, 8);
    p.setBrush(col);
    p.drawEllipse(c, 7, 7);
    p.setPen(pen(Qt::white, 3));
    p.drawLine(c + QPointF(-4, 0), c + QPointF(4, 0));
    p.drawLine(c + QPointF(0, -4), c + QPointF(0, 4));
}

void globe(QPainter& p, QPointF c, double r, QColor col) {
    p.setPen(pen(col.darker(160), 2));
    p.setBrush(col);
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(QColor(255, 255, 255, 200), 1.5));
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
    p.drawLine(c + QPointF(0, -r), c + QPointF(0, r));
}

void arrow(QPainter& p, QPointF from, QPointF to, QColor col, double w = 3) {
    p.setPen(pen(col, w));
    p.drawLine(from, to);
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    const QPointF u = d / len, n(-u.y(), u.x());
    QPolygonF head;
    head << to + u * 2 << to - u * 6 + n * 5 << to - u * 6 - n * 5;
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    p.drawPolygon(head);
}

void grid(QPainter& p, QRectF r, int cols, int rows, const std::vector<int>& filled, QColor col) {
    p.setPen(pen(QColor(60, 60, 70), 1.5));
    p.setBrush(QColor(255, 250, 235));
    p.drawRect(r);
    const double cw = r.width() / cols, rh = r.height() / rows;
    p.setPen(Qt::NoPen);
    p.setBrush(col);
    for (int i = 0; i < rows * cols; ++i) {
        if (!filled.empty() && !filled[static_cast<std::size_t>(i)]) continue;
        const int cx = i % cols, cy = i / cols;
        p.drawRect(QRectF(r.x() + cx * cw + 1.2, r.y() + cy * rh + 1.2, cw - 2.4, rh - 2.4));
    }
}

void text(QPainter& p, QRectF r, const QString& s, double px, QColor col) {
    p.setFont(font(px));
    p.setPen(col);
    p.drawText(r, Qt::AlignCenter, s);
}

void magnifier(QPainter& p, QPointF c, double r, QColor col) {
    p.setPen(pen(QColor(90, 60, 30), 4));
    p.drawLine(c + QPointF(r * 0.7, r * 0.7), c + QPointF(r * 1.7, r * 1.7));
    p.setPen(pen(QColor(40, 40, 50), 2.5));
    p.setBrush(QColor(200, 230, 255, 220));
    p.drawEllipse(c, r, r);
    Q_UNUSED(col);
}

void coupon(QPainter& p, QRectF r) {
    p.setPen(pen(QColor(150, 80, 0), 2));
    p.setBrush(QColor(255, 226, 160));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(pen(QColor(170, 90, 0), 1.5));
    for (double y = r.top() + 5; y < r.bottom() - 2; y += 5) p.drawLine(QPointF(r.left() + 4, y), QPointF(r.right() - 4, y));
}

void pencil(QPainter& p, QPointF tip, QColor body) {
    p.save();
    p.translate(tip);
    p.rotate(-45);
    p.setPen(pen(QColor(50, 40, 30), 1.2));
    p.setBrush(body);
    p.drawRect(QRectF(4, -3, 16, 6));
    p.setBrush(QColor(240, 200, 150));
    QPolygonF t;
    t << QPointF(0, 0) << QPointF(4, -3) << QPointF(4, 3);
    p.drawPolygon(t);
    p.restore();
}

struct CommandIcon {
    int id;
    Painter draw;
};

std::vector<CommandIcon> commandIcons() {
    const QColor green(30, 140, 60), blue(40, 90, 190), orange(220, 120, 20), red(190, 40, 50);
    return {
        {40004, [=](QPainter& p) {  // new season: calendar page and plus
             sheet(p, QRectF(3, 5, 22, 22));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(200, 40, 40));
             p.drawRect(QRectF(4, 6, 20, 6));
             text(p, QRectF(3, 12, 22, 14), "04", 11, QColor(40, 40, 40));
             plus(p, QPointF(24, 24), green);
         }},
        {40003, [=](QPainter& p) {  // new results: ball and plus
             drawBall(p, QPointF(14, 14), 11);
             plus(p, QPointF(24, 24), green);
         }},
        {40063, [=](QPainter& p) {  // data update via Internet: globe with a download arrow
             globe(p, QPointF(13, 13), 11, QColor(60, 140, 210));
             arrow(p, QPointF(24, 12), QPointF(24, 28), green, 3.5);
         }},
        {40020, [=](QPainter& p) {  // analysis settings: three sliders
             for (int i = 0; i < 3; ++i) {
                 const double x = 7 + i * 9;
                 p.setPen(pen(QColor(70, 70, 80), 2));
                 p.drawLine(QPointF(x, 4), QPointF(x, 28));
                 p.setPen(pen(blue.darker(140), 1.5));
                 p.setBrush(blue);
                 const double y = i == 0 ? 20 : i == 1 ? 9 : 15;
                 p.drawRoundedRect(QRectF(x - 4, y - 3, 8, 6), 1.5, 1.5);
             }
         }},
        {40021, [=](QPainter& p) {  // parameter search: magnifier over a 1X2 figure
             text(p, QRectF(2, 2, 24, 16), "1X2", 10, blue);
             magnifier(p, QPointF(13, 13), 8, blue);
         }},
        {40117, [=](QPainter& p) {  // analysis archives via Internet: globe with two arrows
             globe(p, QPointF(12, 16), 10, QColor(60, 140, 210));
             arrow(p, QPointF(26, 16), QPointF(26, 2), orange, 3);
             arrow(p, QPointF(20, 16), QPointF(20, 30), green, 3);
         }},
        {40148, [=](QPainter& p) {  // compare and copy analyses between leagues
             sheet(p, QRectF(2, 2, 15, 19), QColor(220, 235, 255));
             sheet(p, QRectF(15, 11, 15, 19), QColor(255, 240, 220));
             arrow(p, QPointF(6, 26), QPointF(12, 26), blue, 2.5);
             arrow(p, QPointF(26, 6), QPointF(20, 6), orange, 2.5);
         }},
        {40098, [=](QPainter& p) {  // league table: podium
             p.setPen(pen(QColor(40, 40, 40), 1.5));
             p.setBrush(QColor(230, 190, 40));
             p.drawRect(QRectF(11, 6, 10, 22));
             p.setBrush(QColor(190, 190, 200));
             p.drawRect(QRectF(2, 12, 9, 16));
             p.setBrush(QColor(200, 130, 60));
             p.drawRect(QRectF(21, 17, 9, 11));
             text(p, QRectF(11, 6, 10, 12), "1", 10, QColor(60, 40, 0));
         }},
        {40085, [=](QPainter& p) {  // historical archive: stacked books
             const QColor cols[3] = {QColor(150, 50, 40), QColor(40, 100, 60), QColor(40, 60, 140)};
             for (int i = 0; i < 3; ++i) {
                 p.setPen(pen(QColor(30, 30, 30), 1.5));
                 p.setBrush(cols[i]);
                 p.drawRoundedRect(QRectF(4 + (i % 2) * 3, 4 + i * 8, 22, 7), 1.5, 1.5);
                 p.setPen(pen(QColor(255, 230, 150), 1.2));
                 p.drawLine(QPointF(8 + (i % 2) * 3, 7.5 + i * 8), QPointF(20 + (i % 2) * 3, 7.5 + i * 8));
             }
         }},
        {40072, [=](QPainter& p) {  // head-to-head: two shirts and "vs"
             auto shirt = [&](double x, QColor c) {
                 QPolygonF s;
                 s << QPointF(x + 3, 6) << QPointF(x + 9, 4) << QPointF(x + 12, 6) << QPointF(x + 15, 4)
                   << QPointF(x + 21, 6) << QPointF(x + 21, 11) << QPointF(x + 17, 11) << QPointF(x + 17, 24)
                   << QPointF(x + 7, 24) << QPointF(x + 7, 11) << QPointF(x + 3, 11);
                 p.setPen(pen(QColor(30, 30, 30), 1.5));
                 p.setBrush(c);
                 p.save();
                 p.translate(x + 12, 14);
                 p.scale(0.62, 0.9);
                 p.translate(-(x + 12), -14);
                 p.drawPolygon(s);
                 p.restore();
             };
             shirt(-4, QColor(30, 80, 200));
             shirt(12, QColor(210, 40, 40));
             text(p, QRectF(0, 20, 32, 12), "vs", 10, QColor(20, 20, 20));
         }},
        {40009, [=](QPainter& p) {  // single-match estimate: percentages 1 X 2
             p.setPen(pen(QColor(40, 40, 40), 1.5));
             const QColor c[3] = {QColor(40, 150, 60), QColor(230, 180, 30), QColor(200, 50, 50)};
             const double h[3] = {18, 9, 13};
             for (int i = 0; i < 3; ++i) {
                 p.setBrush(c[i]);
                 p.drawRect(QRectF(3 + i * 9.5, 20 - h[i], 7, h[i]));
             }
             text(p, QRectF(0, 19, 32, 13), "1X2", 10, QColor(20, 20, 20));
         }},
        {40014, [=](QPainter& p) {  // new coupon
             coupon(p, QRectF(3, 2, 20, 26));
             plus(p, QPointF(24, 24), green);
         }},
        {40015, [=](QPainter& p) {  // full system: every cell marked
             grid(p, QRectF(3, 3, 26, 26), 3, 4, {}, orange);
         }},
        {40061, [=](QPainter& p) {  // reduced system: some cells marked, and a speaker
             grid(p, QRectF(2, 2, 20, 26), 3, 4, {1, 0, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1}, orange);
             p.setPen(pen(QColor(40, 40, 40), 1.2));
             p.setBrush(QColor(60, 60, 60));
             QPolygonF spk;
             spk << QPointF(22, 14) << QPointF(25, 14) << QPointF(29, 10) << QPointF(29, 26) << QPointF(25, 22) << QPointF(22, 22);
             p.drawPolygon(spk);
         }},
        {40028, [=](QPainter& p) {  // coupon check: coupon with a tick
             coupon(p, QRectF(3, 2, 20, 26));
             p.setPen(pen(Qt::white, 6));
             p.drawPolyline(QPolygonF({QPointF(14, 20), QPointF(19, 26), QPointF(29, 12)}));
             p.setPen(pen(green, 3.5));
             p.drawPolyline(QPolygonF({QPointF(14, 20), QPointF(19, 26), QPointF(29, 12)}));
         }},
        {40122, [=](QPainter& p) {  // pools statistics: pie chart
             const QRectF r(3, 3, 26, 26);
             p.setPen(pen(QColor(40, 40, 40), 1.5));
             p.setBrush(orange);
             p.drawPie(r, 90 * 16, 150 * 16);
             p.setBrush(QColor(250, 210, 90));
             p.drawPie(r, 240 * 16, 80 * 16);
             p.setBrush(QColor(140, 70, 10));
             p.drawPie(r, 320 * 16, 130 * 16);
         }},
        {40059, [=](QPainter& p) {  // odds entry: odds sheet and pencil
             sheet(p, QRectF(2, 3, 22, 26));
             text(p, QRectF(2, 4, 22, 12), "1.85", 8, red);
             text(p, QRectF(2, 15, 22, 12), "3.20", 8, red);
             pencil(p, QPointF(17, 27), QColor(230, 190, 40));
         }},
        {40134, [=](QPainter& p) {  // odds via Internet: globe and odds
             globe(p, QPointF(12, 12), 10, QColor(60, 140, 210));
             p.setPen(pen(red.darker(130), 1.5));
             p.setBrush(QColor(255, 245, 240));
             p.drawRoundedRect(QRectF(13, 17, 18, 13), 2, 2);
             text(p, QRectF(13, 17, 18, 13), "2.1", 8, red);
         }},
        {40089, [=](QPainter& p) {  // odds change: sheet with a pencil across
             sheet(p, QRectF(3, 2, 20, 26));
             p.setPen(pen(QColor(120, 120, 130), 1.5));
             for (int y = 8; y < 26; y += 5) p.drawLine(QPointF(7, y), QPointF(19, y));
             pencil(p, QPointF(12, 24), red);
         }},
        {40060, [=](QPainter& p) {  // bet computation: calculator
             p.setPen(pen(QColor(30, 30, 40), 2));
             p.setBrush(QColor(70, 70, 90));
             p.drawRoundedRect(QRectF(5, 2, 22, 28), 3, 3);
             p.setBrush(QColor(190, 230, 190));
             p.setPen(Qt::NoPen);
             p.drawRect(QRectF(8, 5, 16, 7));
             for (int r = 0; r < 3; ++r)
                 for (int c = 0; c < 3; ++c) {
                     p.setBrush(r == 2 && c == 2 ? red : QColor(230, 230, 235));
                     p.drawRect(QRectF(8 + c * 6, 14 + r * 5, 4.5, 3.5));
                 }
         }},
        {40139, [=](QPainter& p) {  // new strategy: star and plus
             QPolygonF star;
             for (int i = 0; i < 10; ++i) {
                 const double a = -M_PI / 2 + i * M_PI / 5, r = i % 2 ? 5 : 12;
                 star << QPointF(14 + std::cos(a) * r, 14 + std::sin(a) * r);
             }
             p.setPen(pen(QColor(150, 100, 0), 1.5));
             p.setBrush(QColor(250, 200, 40));
             p.drawPolygon(star);
             plus(p, QPointF(24, 24), green);
         }},
        {40140, [=](QPainter& p) {  // view strategies: eye
             QPainterPath eye;
             eye.moveTo(2, 16);
             eye.quadTo(16, 2, 30, 16);
             eye.quadTo(16, 30, 2, 16);
             p.setPen(pen(QColor(40, 40, 40), 2));
             p.setBrush(Qt::white);
             p.drawPath(eye);
             p.setBrush(QColor(60, 120, 60));
             p.drawEllipse(QPointF(16, 16), 6, 6);
             p.setBrush(QColor(10, 10, 10));
             p.setPen(Qt::NoPen);
             p.drawEllipse(QPointF(16, 16), 2.5, 2.5);
         }},
        {40141, [=](QPainter& p) {  // yields: rising line chart
             p.setPen(pen(QColor(60, 60, 60), 2));
             p.drawLine(QPointF(4, 3), QPointF(4, 28));
             p.drawLine(QPointF(4, 28), QPointF(29, 28));
             p.setPen(pen(green, 3));
             p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(12, 18), QPointF(17, 21), QPointF(27, 7)}));
             p.setPen(Qt::NoPen);
             p.setBrush(green);
             QPolygonF h;
             h << QPointF(29, 4) << QPointF(22, 6) << QPointF(27, 11);
             p.drawPolygon(h);
         }},
        {40150, [=](QPainter& p) {  // export events and results: sheet with an arrow out
             sheet(p, QRectF(2, 2, 18, 26));
             p.setPen(pen(QColor(120, 120, 130), 1.5));
             for (int y = 8; y < 26; y += 5) p.drawLine(QPointF(6, y), QPointF(16, y));
             arrow(p, QPointF(12, 17), QPointF(29, 17), red, 3.5);
         }},
        {40151, [=](QPainter& p) {  // strategy search: magnifier over a chart
             p.setPen(pen(green, 2.5));
             p.drawPolyline(QPolygonF({QPointF(2, 22), QPointF(8, 15), QPointF(13, 18), QPointF(22, 5)}));
             magnifier(p, QPointF(12, 13), 8, red);
         }},
        {40084, [=](QPainter& p) {  // print manager: printer
             p.setPen(pen(QColor(40, 40, 40), 1.5));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 2, 14, 10));
             p.setBrush(QColor(150, 150, 160));
             p.drawRoundedRect(QRectF(3, 11, 26, 12), 2, 2);
             p.setBrush(Qt::white);
             p.drawRect(QRectF(9, 19, 14, 10));
             p.setPen(pen(QColor(120, 120, 120), 1));
             p.drawLine(QPointF(11, 23), QPointF(21, 23));
             p.drawLine(QPointF(11, 26), QPointF(21, 26));
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(40, 200, 60));
             p.drawEllipse(QPointF(25, 15), 1.6, 1.6);
         }},
        {40001, [=](QPainter& p) {  // save changes: floppy disk
             p.setPen(pen(QColor(20, 30, 60), 2));
             p.setBrush(QColor(40, 70, 150));
             QPolygonF d;
             d << QPointF(3, 3) << QPointF(25, 3) << QPointF(29, 7) << QPointF(29, 29) << QPointF(3, 29);
             p.drawPolygon(d);
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(220, 220, 230));
             p.drawRect(QRectF(8, 4, 15, 9));
             p.setBrush(QColor(40, 70, 150));
             p.drawRect(QRectF(18, 5, 3, 7));
             p.setBrush(Qt::white);
             p.drawRect(QRectF(7, 17, 18, 11));
         }},
    };
}

// ---- league icons: a flag band above the league code ------------------------------------

struct LeagueIcon {
    const char* code;
    std::function<void(QPainter&, QRectF)> flag;
};

void bands(QPainter& p, QRectF r, std::initializer_list<QColor> cols, bool vertical) {
    const int n = static_cast<int>(cols.size());
    int i = 0;
    p.setPen(Qt::NoPen);
    for (const QColor& c : cols) {
        p.setBrush(c);
        if (vertical)
            p.drawRect(QRectF(r.x() + r.width() * i / n, r.y(), r.width() / n + 0.3, r.height()));
        else
            p.drawRect(QRectF(r.x(), r.y() + r.height() * i / n, r.width(), r.height() / n + 0.3));
        ++i;
    }
}

void nordicCross(QPainter& p, QRectF r, QColor bg, QColor cross, QColor inner = QColor()) {
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRect(r);
    const double w = r.height() / 3.2;
    const double x = r.x() + r.width() * 0.36;
    p.setBrush(cross);
    p.drawRect(QRectF(x - w / 2, r.y(), w, r.height()));
    p.drawRect(QRectF(r.x(), r.center().y() - w / 2, r.width(), w));
    if (inner.isValid()) {
        p.setBrush(inner);
        p.drawRect(QRectF(x - w / 4, r.y(), w / 2, r.height()));
        p.drawRect(QRectF(r.x(), r.center().y() - w / 4, r.width(), w / 2));
    }
}

std::vector<LeagueIcon> leagueIcons() {
    const QColor itG(0, 146, 70), itR(206, 43, 55), white(250, 250, 250);
    auto italy = [=](QPainter& p, QRectF r) { bands(p, r, {itG, white, itR}, true); };
    return {
        {"A", italy}, {"B", italy}, {"C1", italy}, {"C2", italy},
        {"AU", [](QPainter& p, QRectF r) { bands(p, r, {QColor(237, 41, 57), QColor(250, 250, 250), QColor(237, 41, 57)}, false); }},
        {"BE", [](QPainter& p, QRectF r) { bands(p, r, {QColor(20, 20, 20), QColor(253, 218, 36), QColor(239, 51, 64)}, true); }},
        {"DA", [](QPainter& p, QRectF r) { nordicCross(p, r, QColor(200, 16, 46), QColor(250, 250, 250)); }},
        {"FR", [](QPainter& p, QRectF r) { bands(p, r, {QColor(0, 85, 164), QColor(250, 250, 250), QColor(239, 65, 53)}, true); }},
        {"GE", [](QPainter& p, QRectF r) { bands(p, r, {QColor(20, 20, 20), QColor(221, 0, 0), QColor(255, 206, 0)}, false); }},
        {"IN", [](QPainter& p, QRectF r) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(250, 250, 250));
             p.drawRect(r);
             p.setBrush(QColor(206, 17, 36));
             const double w = r.height() / 4;
             p.drawRect(QRectF(r.center().x() - w / 2, r.y(), w, r.height()));
             p.drawRect(QRectF(r.x(), r.center().y() - w / 2, r.width(), w));
         }},
        {"NL", [](QPainter& p, QRectF r) { bands(p, r, {QColor(174, 28, 40), QColor(250, 250, 250), QColor(33, 70, 139)}, false); }},
        {"PO", [](QPainter& p, QRectF r) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 102, 0));
             p.drawRect(QRectF(r.x(), r.y(), r.width() * 0.4, r.height()));
             p.setBrush(QColor(255, 0, 0));
             p.drawRect(QRectF(r.x() + r.width() * 0.4, r.y(), r.width() * 0.6, r.height()));
             p.setBrush(QColor(255, 220, 0));
             p.drawEllipse(QPointF(r.x() + r.width() * 0.4, r.center().y()), r.height() / 3, r.height() / 3);
         }},
        {"SC", [](QPainter& p, QRectF r) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(0, 94, 184));
             p.drawRect(r);
             p.save();
             p.setClipRect(r);
             p.setPen(QPen(QColor(250, 250, 250), r.height() / 4));
             p.drawLine(r.topLeft(), r.bottomRight());
             p.drawLine(r.bottomLeft(), r.topRight());
             p.restore();
         }},
        {"SP", [](QPainter& p, QRectF r) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(198, 11, 30));
             p.drawRect(r);
             p.setBrush(QColor(255, 196, 0));
             p.drawRect(QRectF(r.x(), r.y() + r.height() / 4, r.width(), r.height() / 2));
         }},
        {"CH", [](QPainter& p, QRectF r) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(218, 41, 28));
             p.drawRect(r);
             p.setBrush(QColor(250, 250, 250));
             const QPointF c = r.center();
             const double a = r.height() * 0.36, b = r.height() * 0.12;
             p.drawRect(QRectF(c.x() - b, c.y() - a, 2 * b, 2 * a));
             p.drawRect(QRectF(c.x() - a, c.y() - b, 2 * a, 2 * b));
         }},
        {"FI", [](QPainter& p, QRectF r) { nordicCross(p, r, QColor(250, 250, 250), QColor(0, 47, 108)); }},
        {"NO", [](QPainter& p, QRectF r) { nordicCross(p, r, QColor(186, 12, 47), QColor(250, 250, 250), QColor(0, 32, 91)); }},
        {"SV", [](QPainter& p, QRectF r) { nordicCross(p, r, QColor(0, 106, 167), QColor(254, 204, 0)); }},
        {"RU", [](QPainter& p, QRectF r) { bands(p, r, {QColor(250, 250, 250), QColor(0, 57, 166), QColor(213, 43, 30)}, false); }},
    };
}

bool writeLeagueIcon(const LeagueIcon& li) {
    return writeIcon(QString("league_%1").arg(li.code), [&](QPainter& p) {
        // Flag band on top, code below on a light plate.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(250, 250, 245));
        p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
        p.save();
        QPainterPath clip;
        clip.addRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
        p.setClipPath(clip);
        li.flag(p, QRectF(0, 0, 32, 13));
        p.restore();
        p.setPen(pen(QColor(70, 70, 80), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.75, 0.75, 30.5, 30.5), 4, 4);
        const QString code = QString::fromLatin1(li.code);
        p.setFont(font(code.size() == 1 ? 19 : 16));
        p.setPen(QColor(20, 20, 30));
        p.drawText(QRectF(0, 12, 32, 20), Qt::AlignCenter, code);
    });
}

// ---- large pictures -----------------------------------------------------------------------

void pitch(QPainter& p, QRectF r) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(18, 110, 48));
    g.setColorAt(1, QColor(10, 70, 30));
    p.fillRect(r, g);
    // mown stripes
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 14));
    for (double x = r.left(); x < r.right(); x += 60) p.drawRect(QRectF(x, r.top(), 30, r.height()));
    // pitch lines
    p.setPen(QPen(QColor(255, 255, 255, 70), 2));
    p.setBrush(Qt::NoBrush);
    const QPointF c(r.center().x() + r.width() * 0.28, r.center().y());
    p.drawLine(QPointF(c.x(), r.top()), QPointF(c.x(), r.bottom()));
    p.drawEllipse(c, r.height() * 0.28, r.height() * 0.28);
}

// The splash picture; the About box shows it without the loading line.
QImage splash(bool loading = true) {
    QImage img(501, 208, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    pitch(p, img.rect());
    p.setPen(QPen(QColor(240, 200, 60), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 498, 205));
    drawBall(p, QPointF(420, 104), 52);
    p.setPen(QColor(0, 0, 0, 120));
    p.setFont(font(44));
    p.drawText(QRectF(26, 26, 360, 70), Qt::AlignLeft | Qt::AlignVCenter, "Pronova 2004");
    p.setPen(QColor(255, 255, 255));
    p.drawText(QRectF(24, 24, 360, 70), Qt::AlignLeft | Qt::AlignVCenter, "Pronova 2004");
    p.setPen(QColor(250, 215, 80));
    p.setFont(font(22));
    p.drawText(QRectF(26, 96, 360, 30), Qt::AlignLeft | Qt::AlignVCenter, "Tabulo 8  -  Quotix 5");
    p.setPen(QColor(225, 240, 225));
    p.setFont(font(14, false));
    p.drawText(QRectF(26, 130, 360, 22), Qt::AlignLeft | Qt::AlignVCenter, "Statistiche, pronostici, totocalcio e scommesse");
    if (loading) {
        p.setFont(font(12, false));
        p.setPen(QColor(200, 225, 200));
        p.drawText(QRectF(26, 172, 360, 20), Qt::AlignLeft | Qt::AlignVCenter, "Caricamento dei dati in corso...");
    }
    return img;
}

QImage logo() {
    QImage img(549, 279, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QPainterPath frame;
    frame.addRoundedRect(QRectF(4, 4, 541, 271), 26, 26);
    p.setClipPath(frame);
    pitch(p, QRectF(0, 0, 549, 279));
    p.setClipping(false);
    p.setPen(QPen(QColor(240, 200, 60), 4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(frame);
    drawBall(p, QPointF(452, 140), 66);
    p.setFont(font(64));
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRectF(33, 43, 380, 90), Qt::AlignLeft | Qt::AlignVCenter, "Pronova");
    p.setPen(Qt::white);
    p.drawText(QRectF(30, 40, 380, 90), Qt::AlignLeft | Qt::AlignVCenter, "Pronova");
    p.setFont(font(40));
    p.setPen(QColor(250, 215, 80));
    p.drawText(QRectF(34, 118, 380, 56), Qt::AlignLeft | Qt::AlignVCenter, "2004");
    p.setFont(font(18, false));
    p.setPen(QColor(230, 245, 230));
    p.drawText(QRectF(36, 182, 380, 30), Qt::AlignLeft | Qt::AlignVCenter, "Tabulo 8  -  Quotix 5");
    p.setFont(font(13, false));
    p.setPen(QColor(200, 225, 200));
    p.drawText(QRectF(36, 214, 380, 24), Qt::AlignLeft | Qt::AlignVCenter, "19 campionati  -  1  X  2");
    return img;
}

QImage background() {
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(QColor(92, 112, 132));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((x + y) % 4 == 0) img.setPixelColor(x, y, QColor(100, 121, 142));
    return img;
}

QImage programIcon(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 64.0, size / 64.0);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
    p.setClipPath(shape);
    pitch(p, QRectF(0, 0, 64, 64));
    p.setClipping(false);
    p.setPen(QPen(QColor(240, 200, 60), 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
    drawBall(p, QPointF(40, 40), 17);
    p.setFont(font(30));
    p.setPen(QColor(0, 0, 0, 120));
    p.drawText(QRectF(7, 3, 34, 36), Qt::AlignCenter, "P");
    p.setPen(Qt::white);
    p.drawText(QRectF(6, 2, 34, 36), Qt::AlignCenter, "P");
    return img;
}

// Small pictures of the progress window and of the file-name prompt.
QImage smallPicture(bool progress) {
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    if (progress) {
        // hourglass beside a ball
        drawBall(p, QPointF(24, 24), 20);
    } else {
        p.scale(1.5, 1.5);
        sheet(p, QRectF(5, 2, 20, 27));
        p.setPen(pen(QColor(120, 120, 130), 1.5));
        for (int y = 8; y < 26; y += 5) p.drawLine(QPointF(9, y), QPointF(21, y));
        pencil(p, QPointF(14, 26), QColor(230, 190, 40));
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    g_out = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(g_out);
    bool ok = true;
    ok = save(splash(), "splash.png") && ok;
    ok = save(splash(false), "about.png") && ok;
    ok = save(logo(), "logo.png") && ok;
    ok = save(background(), "background.png") && ok;
    for (int s : {16, 32, 48, 64, 128, 256}) ok = save(programIcon(s), QString("pronova_%1.png").arg(s)) && ok;
    ok = save(smallPicture(true), "progress.png") && ok;
    ok = save(smallPicture(false), "caricafile.png") && ok;
    for (const CommandIcon& ci : commandIcons()) ok = writeIcon(QString("cmd_%1").arg(ci.id), ci.draw) && ok;
    for (const LeagueIcon& li : leagueIcons()) ok = writeLeagueIcon(li) && ok;
    return ok ? 0 : 1;
}
