// Pictures of every pools window, for looking at them: with PRONOVA_SCREENSHOT_DIR set, each
// window is drawn on the offscreen platform and saved there as a PNG.
#include "OutputFixtures.h"

#include "common/Screenshot.h"

#include <QComboBox>
#include <QTabWidget>

#include <cstdlib>

#include "platform/Clock.h"
#include "platform/qt/QtPrintDevice.h"
#include "pools/CListaGiocateToto.h"
#include "pools/Globals.h"
#include "pools/StampaSistemi.h"
#include "ui/pools/CDialogAggiuntaSostituzioneStatistiche.h"
#include "ui/pools/CDialogDescrizioneGiocata.h"
#include "ui/pools/CDialogSistemaRidotto.h"
#include "ui/pools/CDialogStampaSchedine.h"
#include "ui/pools/CDialogSpoglioSchedine.h"
#include "ui/pools/CDialogStatisticheGiocata.h"
#include "ui/pools/CSheetStatisticheGiocate.h"

class OutputScreenshots : public PoolsOutputWindowTest {};

TEST_F(OutputScreenshots, EveryWindow) {
    const std::optional<QString> folder = ScreenshotFolder();
    if (!folder) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    const QString& out = *folder;
    prompt.setDefault(platform::Answer::Ok);
    {
        SetCouponWithSystem({"1X", "X2", "1X2", "1", "2X"});
        CDialogSpoglioSchedine d;
        for (int m = 0; m < 14; ++m) d.ResultList(m)->setCurrentIndex(m == 4 ? 0 : (m == 1 ? 1 : 0));
        d.OnCalcola();
        SaveScreenshot(&d, out, "spoglio_schedine");
    }
    {
        SetCouponWithSystem({"1X2", "X2", "1X2", "1", "2X"}, 8);
        CDialogSistemaRidotto d;
        SaveScreenshot(&d, out, "sistema_ridotto");
    }
    {
        CDialogStampaSchedine d(nullptr, CDialogStampaSchedine::Reduced);
        SaveScreenshot(&d, out, "stampa_schedine");
    }
    {
        CDialogStatisticheGiocata d(SamplePlay(1));
        SaveScreenshot(&d, out, "statistiche_giocata");
    }
    {
        CDialogAggiuntaSostituzioneStatistiche d(SamplePlay(1).date);
        SaveScreenshot(&d, out, "aggiunta_sostituzione");
    }
    {
        CDialogDescrizioneGiocata d("Giocata con due triple.\nSeconda riga.");
        SaveScreenshot(&d, out, "descrizione_giocata");
    }
    {
        CListaGiocateToto a;
        for (int i = 0; i < 3; ++i) a.AppendPlay(SamplePlay(i));
        CSheetStatisticheGiocate sheet;
        ASSERT_EQ(sheet.Archive().Load(), 0);
        sheet.AggregatePage()->ComputeAverages();
        SaveScreenshot(&sheet, out, "statistiche_aggregate");
        sheet.Tabs()->setCurrentIndex(1);
        SaveScreenshot(&sheet, out, "tutte_le_giocate");
    }
}

// The printouts on the real device, as PDF files in the same folder: one paper coupon page and
// one listing page of the reduced system.
TEST_F(OutputScreenshots, PrintoutsAsPdf) {
    const char* dir = std::getenv("PRONOVA_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "PRONOVA_SCREENSHOT_DIR not set";
    prompt.setDefault(platform::Answer::Ok);  // where each PDF was saved
    platform::QtPrintOptions options;
    options.pdfFolder = dir;
    options.alwaysPdf = true;
    platform::QtPrintDevice device(options);
    SetCouponWithSystem({"1X2", "X2", "1X2", "1", "2X"}, 4);
    g_currentCoupon.BuildReducedSystem(g_currentConditions);
    const std::int32_t n = g_currentCoupon.GetReducedColumnCount(g_currentConditions);
    EXPECT_EQ(PrintOneCoupon(device, CouponPrintSettings::FromGlobals(), g_currentCoupon, false, 1, 4, n, {}),
              EsitoStampa::Printed);
    EXPECT_TRUE(PrintReducedSystem(g_currentCoupon, n, device, platform::LocalDateTime{2004, 3, 7}));
    EXPECT_TRUE(PrintIntegralSystem(g_currentCoupon, device, platform::LocalDateTime{2004, 3, 7}));
}
