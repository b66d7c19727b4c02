// Where the main window comes back after a restart, under a real window manager: an X server
// of its own (Xvfb, 1366x768) with openbox, which gives the window a frame with a title bar.
// Without Xvfb or openbox the test is skipped (exit 77) and says why.
#include <QApplication>
#include <QDataStream>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "main_fixture.h"
#include "shots.h"
#include "support/test_paths.h"
#include "ui/frm_main.h"

using namespace pq;
using namespace pq::test;

namespace {

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', at), dirs.size());
        const std::string file = dirs.substr(at, end - at) + "/" + program;
        if (::access(file.c_str(), X_OK) == 0) return true;
        at = end + 1;
    }
    return false;
}

// In a child about to become the X server or the window manager: it goes when the test does,
// however the test ends, and keeps its chatter off the test's output (whose reader waits for
// every writer to finish).
void Orphaned() {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, STDOUT_FILENO);
    ::dup2(null, STDERR_FILENO);
}

// Xvfb on a free display and openbox on it, for the life of the object.
struct XDisplay {
    pid_t server = -1, windowManager = -1;
    std::string name;   // ":N"

    bool Start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        server = ::fork();
        if (server == 0) {
            Orphaned();
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1366x768x24", "-nolisten", "tcp", "-noreset",
                     static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes the display number it took, then a line end, once it is ready; the pipe
        // stays open for both (a write into a closed pipe stops the server).
        std::string number;
        for (char c = 0; c != '\n';) {
            pollfd p{fds[0], POLLIN, 0};
            if (::poll(&p, 1, 20000) != 1 || ::read(fds[0], &c, 1) != 1) break;
            if (c != '\n') number.push_back(c);
        }
        ::close(fds[0]);
        if (number.empty()) return false;
        name = ":" + number;
        // openbox runs its start-up command once it manages the screen. A client that connects
        // before that may take the screen for one without a window manager and never see a frame.
        const std::filesystem::path ready = TempDir("window-placement-wm") / "ready";
        std::filesystem::remove(ready);
        const std::string startup = "touch '" + ready.string() + "'";
        windowManager = ::fork();
        if (windowManager == 0) {
            Orphaned();
            ::setenv("DISPLAY", name.c_str(), 1);
            ::execlp("openbox", "openbox", "--sm-disable", "--startup", startup.c_str(), static_cast<char*>(nullptr));
            std::_Exit(127);
        }
        if (windowManager <= 0) return false;
        for (int waited = 0; !std::filesystem::exists(ready); waited += 50) {
            if (waited >= 20000) return false;
            ::usleep(50 * 1000);
        }
        return true;
    }
    ~XDisplay() {
        for (pid_t pid : {windowManager, server})
            if (pid > 0) {
                ::kill(pid, SIGTERM);
                ::waitpid(pid, nullptr, 0);
            }
    }
};

// The window manager has put its title bar around the window (asked of the window system, not
// of what the widget last heard).
bool Framed(QWidget& w) { return w.windowHandle() && w.windowHandle()->frameMargins().top() > 0; }

}  // namespace

class WindowPlacementTest : public QObject {
    Q_OBJECT
    std::unique_ptr<MainFixture> f;

    static QSettings Store() { return QSettings(QStringLiteral("PQ_604ZND"), QStringLiteral("PQ_604ZND")); }

    // A main window as a start makes it, shown and framed by the window manager.
    std::unique_ptr<FrmMain> Start() {
        auto w = std::make_unique<FrmMain>(f->ctx);
        w->show();
        if (!QTest::qWaitForWindowExposed(w.get(), 30000)) {
            qWarning("the window was not shown");
            return nullptr;
        }
        // The frame is known once the window manager has put its title bar around the window.
        if (!QTest::qWaitFor([&] { return Framed(*w); }, 10000)) {
            qWarning("no window manager framed the window");
            return nullptr;
        }
        QTest::qWait(300);  // and has placed it
        return w;
    }
    static QRect Available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private slots:
    void init() {
        QSettings s = Store();
        s.remove(QStringLiteral("Settings"));
        f = std::make_unique<MainFixture>();
    }
    void cleanup() { f.reset(); }

    // Closed with its frame at (150, 120), the window comes back where it was, its title bar
    // on the screen: it does not creep up by the title bar's height at every start.
    void restartKeepsTheWindowWhereItWas() {
        QRect inner;
        {
            auto w = Start();
            QVERIFY(w);
            w->showNormal();
            w->resize(900, 560);
            w->move(150, 120);  // the frame's place
            QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().topLeft(), QPoint(150, 120), 5000);
            inner = w->geometry();
            QVERIFY(inner.top() > 120);
            w->close();
        }
        for (int restart = 1; restart <= 2; ++restart) {
            auto w = Start();
            QVERIFY(w);
            QCOMPARE(w->geometry(), inner);
            QVERIFY(Available().contains(w->frameGeometry()));
            if (ShotsWanted())  // the whole screen, title bar and all
                QGuiApplication::primaryScreen()->grabWindow(0).save(
                    qEnvironmentVariable("PQ_SCREENSHOT_DIR") + QStringLiteral("/placement-restart-%1.png").arg(restart));
            w->close();
        }
    }

    // A placement stored before (left and top of the frame, in twips) in the screen's top
    // left corner: the title bar stays on the screen.
    void earlierPlacementAtTheTopKeepsTheTitleBarOnScreen() {
        {
            QSettings s = Store();
            s.beginGroup(QStringLiteral("Settings"));
            s.setValue(QStringLiteral("MainLeft"), QStringLiteral("0"));
            s.setValue(QStringLiteral("MainTop"), QStringLiteral("0"));
            s.setValue(QStringLiteral("MainWidth"), QString::number(1000 * kTwipsPerPixel));
            s.setValue(QStringLiteral("MainHeight"), QString::number(600 * kTwipsPerPixel));
        }
        auto w = Start();
        QVERIFY(w);
        QVERIFY2(Available().contains(w->frameGeometry()), qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                                                       .arg(w->frameGeometry().x())
                                                                       .arg(w->frameGeometry().y())
                                                                       .arg(w->frameGeometry().width())
                                                                       .arg(w->frameGeometry().height())));
        QCOMPARE(w->frameGeometry().topLeft(), Available().topLeft());
    }

    // A window that was on a screen that is no longer there (or on a wider desktop) comes back
    // whole on this one.
    void placementOffTheScreenIsBroughtBack() {
        {
            auto w = Start();
            QVERIFY(w);
            w->showNormal();
            w->resize(800, 500);
            w->move(300, 200);
            QTRY_COMPARE_WITH_TIMEOUT(w->frameGeometry().topLeft(), QPoint(300, 200), 5000);
            w->close();
        }
        {
            // The stored record moved 2000 pixels right and 300 up, as if the desktop had been
            // wider (Qt's layout of it: magic, version, frame, normal geometry, screen number,
            // maximised, full screen, screen width, geometry).
            QSettings s = Store();
            s.beginGroup(QStringLiteral("Settings"));
            QByteArray state = s.value(QStringLiteral("MainGeometry")).toByteArray();
            QVERIFY(!state.isEmpty());
            QDataStream in(state);
            in.setVersion(QDataStream::Qt_4_0);
            quint32 magic = 0;
            quint16 major = 0, minor = 0;
            QRect frame, normal, geometry;
            qint32 screen = 0, screenWidth = 0;
            quint8 maximized = 0, fullScreen = 0;
            in >> magic >> major >> minor >> frame >> normal >> screen >> maximized >> fullScreen >> screenWidth >> geometry;
            QCOMPARE(in.status(), QDataStream::Ok);
            QByteArray moved;
            QDataStream out(&moved, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_4_0);
            const QPoint by(2000, -300);
            out << magic << major << minor << frame.translated(by) << normal.translated(by) << screen << maximized
                << fullScreen << screenWidth << geometry.translated(by);
            s.setValue(QStringLiteral("MainGeometry"), moved);
        }
        auto w = Start();
        QVERIFY(w);
        // Qt places the frame as it knew it when storing, which may leave out the window
        // manager's one-pixel border.
        const QRect frame = w->frameGeometry();
        QVERIFY2(Available().marginsAdded(QMargins(2, 2, 2, 2)).contains(frame) && frame.top() >= Available().top(),
                 qPrintable(QStringLiteral("frame %1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QCOMPARE(w->geometry().size(), QSize(800, 500));
    }
};

int main(int argc, char** argv) {
    if (!OnPath("Xvfb") || !OnPath("openbox")) {
        std::puts("SKIP: Xvfb and openbox are needed (apt-get install xvfb openbox; scripts/setup.sh installs them)");
        return 77;
    }
    XDisplay display;
    if (!display.Start()) {
        std::puts("SKIP: Xvfb or openbox did not start");
        return 77;
    }
    qputenv("DISPLAY", QByteArray::fromStdString(display.name));
    qputenv("QT_QPA_PLATFORM", "xcb");
    // The placement goes to a settings folder of the test's own.
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(TempDir("window-placement-config").string()));
    QApplication app(argc, argv);
    // The window manager is there once it has framed a window.
    QWidget probe;
    probe.resize(200, 100);
    probe.show();
    if (!QTest::qWaitFor([&] { return Framed(probe); }, 30000)) {
        std::puts("FAIL: openbox did not put a frame around a window within 30 seconds");
        return 1;
    }
    probe.close();
    WindowPlacementTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_placement.moc"
