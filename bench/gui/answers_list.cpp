// Times the answers list of the main dialog: from a change of the pattern field to the list
// updated and painted, for the patterns of search_bench in both modes, the word list
// already loaded; and, in a fresh process, the first change after start (load included).
// Also reports the peak memory of the process with '*' listed in grid mode against the
// same search answered by the box (the dialog without the list).
//   lexigril_bench_answers_list [runs]             (default 15): medians per pattern, in ms
//   lexigril_bench_answers_list --first [pattern]  the first list after start (pattern typed, then
//                                                  the box ticked; load included), in ms
//   lexigril_bench_answers_list --memory list|box|clue  peak resident memory (VmHWM), in kB
//                                                  (clue: listed and ordered by a clue)
//   lexigril_bench_answers_list --definition [runs]  a keystroke in the clue field to the list
//                                                  painted, per pattern, in grid mode, in ms
//   lexigril_bench_answers_list --first-clue MS    the first clue of a fresh process ('p?r?e'
//                                                  listed beforehand; loads included), typed MS ms
//                                                  after the clue field took the focus (MS < 0:
//                                                  set without giving the field the focus), in ms
#include "app/qt/RazerizoDar.h"
#include "app/qt/RuzodozuDor.h"
#include "app/qt/message_box.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

const char* const kPatterns[] = {"maison", "ma#s#n", "mais*", "#####", "a*", "*", "#*", "e#e#e", "",
                                 "anticonstitutionnellement-et-encore-plus"};

// Notes when the list's viewport has painted after its model was reset.
class PaintWatcher : public QObject {
public:
    bool reset = false;
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && reset)
            painted = true;
        return false;
    }
};

struct Dialog {
    RazerizoDar dlg;
    QLineEdit* field = nullptr;
    QListView* list = nullptr;
    PaintWatcher watcher;

    Dialog()
    {
        dlg.show();
        while (!dlg.windowHandle() || !dlg.windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QApplication::processEvents();
        field = dlg.findChild<QLineEdit*>(QStringLiteral("1000"));
        list = dlg.findChild<QListView*>(QStringLiteral("1006"));
        list->viewport()->installEventFilter(&watcher);
        QObject::connect(list->model(), &QAbstractItemModel::modelReset, [this] { watcher.reset = true; });
    }
    void Tick(const char* id) { dlg.findChild<QCheckBox*>(QString::fromLatin1(id))->click(); }
    QLineEdit* Definition() { return dlg.findChild<QLineEdit*>(QStringLiteral("1008")); }
    // From a change of `edit` to the list painted, in ms.
    double Edit(QLineEdit* edit, const char* text)
    {
        watcher.reset = watcher.painted = false;
        const Clock::time_point start = Clock::now();
        edit->setText(QString::fromUtf8(text));
        while (!watcher.painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    // From the field's change to the list painted, in ms; `laidOut` the time until the
    // list has laid out every row (it does so in batches, after the first paint).
    double Change(const char* pattern, double* laidOut = nullptr)
    {
        watcher.reset = watcher.painted = false;
        const Clock::time_point start = Clock::now();
        field->setText(QString::fromUtf8(pattern));
        while (!watcher.painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const double painted = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (laidOut) {
            // Scrolling is by rows: the last range is the rows less about a screenful.
            const int rows = list->model()->rowCount();
            while (list->verticalScrollBar()->maximum() < rows - 100 && rows > 100)
                QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            *laidOut = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        }
        return painted;
    }
};

long PeakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv)
{
    RuzodozuDor app(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--first") == 0) {
        // The pattern typed first, then the box ticked: the first search loads the list.
        Dialog d;
        d.field->setText(QString::fromUtf8(argc > 2 ? argv[2] : "maison"));
        d.watcher.reset = d.watcher.painted = false;
        const Clock::time_point start = Clock::now();
        d.Tick("1004");
        while (!d.watcher.painted)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        std::printf("%.2f\n", std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        return 0;
    }
    if (argc > 2 && std::strcmp(argv[1], "--memory") == 0) {
        SetMessageBoxHook([](QWidget*, const QString&, const QString&, QMessageBox::Icon) {});
        Dialog d;
        d.Tick("1003");
        d.field->setText(QStringLiteral("*"));
        if (std::strcmp(argv[2], "list") == 0 || std::strcmp(argv[2], "clue") == 0) {
            d.Tick("1004");
            QApplication::processEvents();
            if (std::strcmp(argv[2], "clue") == 0)
                d.Edit(d.Definition(), "Pierre pr\xC3\xA9" "cieuse");
        } else {
            d.dlg.OnSearch();
        }
        std::printf("%ld\n", PeakKilobytes());
        return 0;
    }

    if (argc > 2 && std::strcmp(argv[1], "--first-clue") == 0) {
        // The data the ranking reads starts loading as the clue field takes the focus: a
        // solver's pause before the first letter hides some or all of it.
        const int pause = std::atoi(argv[2]);
        Dialog d;
        d.Tick("1004");
        d.Tick("1003");
        d.Change("p?r?e");
        if (pause >= 0) {
            d.dlg.activateWindow();
            d.Definition()->setFocus();
            const Clock::time_point focused = Clock::now();
            while (Clock::now() - focused < std::chrono::milliseconds(pause))
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        std::printf("%.2f\n", d.Edit(d.Definition(), "Pierre pr\xC3\xA9" "cieuse"));
        return 0;
    }

    if (argc > 1 && std::strcmp(argv[1], "--definition") == 0) {
        // A solver types the clue: each keystroke ranks the list again. The clue grows by a
        // letter and loses it in turns; relations loaded beforehand.
        const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
        Dialog d;
        d.Tick("1004");
        d.Tick("1003");
        d.Edit(d.Definition(), "joyau"); // loads the relations
        for (const char* pattern : {"p?r?e", "m?c?r?n?", "?????", "a*", "*", ""}) {
            d.Change(pattern);
            std::vector<double> times;
            for (int i = 0; i < runs; ++i) {
                const bool whole = d.Definition()->text().endsWith(QLatin1Char('e'));
                times.push_back(d.Edit(d.Definition(), whole ? "Pierre pr\xC3\xA9" "cieus" : "Pierre pr\xC3\xA9" "cieuse"));
            }
            std::printf("grid  %-12s %7d rows  keystroke in the clue to painted: median %6.2f ms, max %6.2f\n",
                        (std::string("'") + pattern + "'").c_str(), d.list->model()->rowCount(), Median(times),
                        *std::max_element(times.begin(), times.end()));
        }
        return 0;
    }

    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    Dialog d;
    d.Tick("1004");
    d.Change("x"); // loads the list
    for (const char* mode : {"exact", "grid"}) {
        if (std::strcmp(mode, "grid") == 0) {
            d.Tick("1003");
            d.Change("y"); // builds the grid forms
        }
        for (const char* pattern : kPatterns) {
            std::vector<double> times, laidOut;
            for (int i = 0; i < runs; ++i) {
                d.Change("zz-nothing"); // so that each run is a change
                double all = 0;
                times.push_back(d.Change(pattern, &all));
                laidOut.push_back(all);
            }
            std::printf("%-5s %-42s %7d rows  painted: median %6.2f ms, max %6.2f  every row laid out: median %6.2f ms\n",
                        mode, (std::string("'") + pattern + "'").c_str(), d.list->model()->rowCount(), Median(times),
                        *std::max_element(times.begin(), times.end()), Median(laidOut));
        }
    }
    return 0;
}
