// The analysis windows on the shipped data: one slider step of the analysis settings window
// (the working analysis written into the league, measured with its data usage, the window's
// precision text and both status-bar panes), on the offscreen platform.

#include "analysis/Globals.h"
#include "leaguedata/Globals.h"
#include "leaguedata/LeagueFiles.h"
#include "propagation/LeagueEstimates.h"
#include "ui/analysis/CDialogConfrontoCopiaAnalisi.h"
#include "ui/analysis/CDialogImpostazioneParametri.h"
#include "ui/common/MainWindowServices.h"

#include <QApplication>
#include <QSlider>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

class StatusOnly : public MainWindowServices {
public:
    QWidget* ParentWindow() override { return nullptr; }
    void WriteStatusBar(int) override {}
    void SetStatusText(int pane, const std::string& text) override { panes[pane & 3] = text; }
    void RecomputeCurrentLeague() override {}
    void UpdateActions() override {}
    std::string panes[4];
};

void LoadShipped() {
    static const bool loaded = [] {
        if (LoadAllLeagueFiles(PRONOVA_SOURCE_DIR "/data") != 0) std::abort();
        BuildModelsAndRecomputeArchives();
        return true;
    }();
    (void)loaded;
}

void SliderStep(benchmark::State& state, int formWindow) {
    LoadShipped();
    StatusOnly main;
    setMainWindow(&main);
    g_currentLeague = kSerieA;
    analysis::AnalysisParameters p;
    p.formWindow = static_cast<std::int16_t>(formWindow);
    for (int k = 0; k < 5; ++k) p.weights[static_cast<std::size_t>(k)] = k < formWindow ? 100 : 0;
    if (formWindow == 5) {
        p.homeTotalMin = -7; p.homeTotalMax = -2; p.awayTotalMin = -2; p.awayTotalMax = 3;
    }
    SetLiveAnalysis(kSerieA, p);
    {
        CDialogImpostazioneParametri window;
        if (window.ChangeLeague() != 0) std::abort();
        QSlider* slider = window.findChild<QSlider*>("sliderPeso1");
        int v = 100;
        for (auto _ : state) {
            v = v == 100 ? 105 : 100;
            slider->setValue(v);
            benchmark::DoNotOptimize(main.panes[1].data());
        }
        if (!window.Figures().valid) state.SkipWithError("the analysis does not fit");
    }
    setMainWindow(nullptr);
}

// The cross-league window's table on all 19 leagues (current analyses), with its progress
// window naming each pair.
void CompareAllLeagues(benchmark::State& state) {
    LoadShipped();
    std::array<std::int32_t, kLeagueCount> chosen;
    chosen.fill(1);
    for (auto _ : state) {
        CDialogConfrontoCopiaAnalisi window(&chosen, 0);
        if (!window.ComputePrecisionMatrix()) std::abort();
        benchmark::DoNotOptimize(window.Matrix().cross[0][1].p1);
    }
}

BENCHMARK(CompareAllLeagues)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SliderStep, serie_a_default, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SliderStep, serie_a_form_window_5, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
