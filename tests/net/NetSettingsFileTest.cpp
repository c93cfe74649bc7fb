// The Internet settings file: the addresses and the CA file name it accepts, the damaged texts
// it refuses whole, and its reading and atomic writing in a folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "leaguedata/AtomicFile.h"
#include "leaguedata/testing/FailingWrites.h"
#include "net/NetSettingsFile.h"

using namespace net;
namespace fs = std::filesystem;

TEST(NetSettingsFile, ServerAddresses)
{
    struct Case {
        std::string text;
        bool ok;
        std::string normalized;
    };
    const Case cases[] = {
        {"", true, ""},
        {"dati.esempio.it", true, "dati.esempio.it"},
        {"dati.esempio.it:8080", true, "dati.esempio.it:8080"},
        {"127.0.0.1:1", true, "127.0.0.1:1"},
        {"server_prova:65535", true, "server_prova:65535"},
        {"http://127.0.0.1:8080", true, "http://127.0.0.1:8080"},
        {"HTTP://dati.it/", true, "http://dati.it"},
        {"dati.it/", true, "dati.it"},
        {"https://dati.it", false, ""},
        {"ftp://dati.it", false, ""},
        {"dati esempio.it", false, ""},
        {" dati.it", false, ""},
        {"dati.it\t", false, ""},
        {"dati.it\n", false, ""},
        {"dati.it\r\nHost: altro", false, ""},
        {"dati.it/percorso", false, ""},
        {"dati.it:", false, ""},
        {"dati.it:0", false, ""},
        {"dati.it:65536", false, ""},
        {"dati.it:+80", false, ""},
        {"dati.it:80x", false, ""},
        {"dati.it:8:8", false, ""},
        {":8080", false, ""},
        {"http://", false, ""},
        {"-dati.it", false, ""},
        {"utente@dati.it", false, ""},
        {"dat\xe0.it", false, ""},
        {std::string(kMaxServerAddressLength, 'a'), true, std::string(kMaxServerAddressLength, 'a')},
        {std::string(kMaxServerAddressLength + 1, 'a'), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string normalized = "prima", error;
        EXPECT_EQ(CheckServerAddress(c.text, "del server dei dati di Pronova", normalized, error), c.ok);
        if (c.ok) {
            EXPECT_EQ(normalized, c.normalized);
        } else {
            EXPECT_EQ(normalized, "prima");
            EXPECT_EQ(error.rfind("L'indirizzo del server dei dati di Pronova non e' valido", 0), 0u) << error;
        }
    }
}

TEST(NetSettingsFile, CaFileNames)
{
    struct Case {
        std::string text;
        bool ok;
    };
    for (const Case& c : {Case{"", true}, Case{"/etc/ssl/certs/ca-certificates.crt", true},
                          Case{"/home/mario/certificati di prova.pem", true}, Case{"certificati.pem", false},
                          Case{"./ca.pem", false}, Case{"/tmp/ca\n.pem", false}, Case{"/tmp/ca\x7f", false},
                          Case{"/" + std::string(kMaxCaFileLength - 1, 'c'), true},
                          Case{"/" + std::string(kMaxCaFileLength, 'c'), false}}) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(CheckCaFileName(c.text, error), c.ok);
        EXPECT_EQ(error.empty(), c.ok);
    }
}

TEST(NetSettingsFile, TextsReadAndRefused)
{
    const NetSettings before{"prima.it", "snai.it", "/prima.pem"};
    // Read: comments, blanks, CR LF, missing keys (empty).
    struct Good {
        const char* what;
        std::string text;
        NetSettings want;
    };
    for (const Good& g : {
             Good{"empty", "", {}},
             Good{"comments only", "# nulla\n\n   \n", {}},
             Good{"all three, CR LF",
                  "# Pronova\r\nServerDati=dati.it:81\r\nServerSnai = http://snai.it \r\n"
                  "FileCertificati=/etc/ca.pem\r\n",
                  {"dati.it:81", "http://snai.it", "/etc/ca.pem"}},
             Good{"one key, no line end", "ServerSnai=snai.it", {"", "snai.it", ""}},
             Good{"empty values", "ServerDati=\nServerSnai=\nFileCertificati=\n", {}},
         }) {
        SCOPED_TRACE(g.what);
        NetSettings s = before;
        std::string error;
        ASSERT_TRUE(ParseNetSettingsText(g.text, s, error)) << error;
        EXPECT_EQ(s.makerServer, g.want.makerServer);
        EXPECT_EQ(s.snaiServer, g.want.snaiServer);
        EXPECT_EQ(s.caFile, g.want.caFile);
    }
    // Refused whole, the settings untouched, the line named.
    struct Bad {
        const char* what;
        std::string text;
        const char* line;
    };
    for (const Bad& b : {
             Bad{"no '='", "ServerDati=dati.it\nServerSnai\n", "riga 2"},
             Bad{"unknown key", "Server=dati.it\n", "riga 1"},
             Bad{"key twice", "ServerDati=a.it\nServerDati=b.it\n", "riga 2"},
             Bad{"bad address", "ServerDati=dati.it\nServerSnai=snai .it\n", "riga 2"},
             Bad{"address with a path", "ServerDati=dati.it/Squadre\n", "riga 1"},
             Bad{"relative CA file", "\n\nFileCertificati=ca.pem\n", "riga 3"},
             Bad{"control character", "ServerDati=dati\x01.it\n", "riga 1"},
             Bad{"NUL", std::string("ServerDati=dati.it\0x\n", 21), "riga 1"},
             Bad{"too large", "# " + std::string(kMaxNetSettingsFileBytes, 'x') + "\n", "riga 1"},
         }) {
        SCOPED_TRACE(b.what);
        NetSettings s = before;
        std::string error;
        EXPECT_FALSE(ParseNetSettingsText(b.text, s, error));
        EXPECT_EQ(s.makerServer, before.makerServer);
        EXPECT_EQ(s.snaiServer, before.snaiServer);
        EXPECT_EQ(s.caFile, before.caFile);
        EXPECT_EQ(error.rfind("Il file delle impostazioni Internet \"Internet.cfg\" e' danneggiato", 0), 0u) << error;
        EXPECT_NE(error.find(b.line), std::string::npos) << error;
    }
}

TEST(NetSettingsFile, LoadAndSaveInAFolder)
{
    const fs::path folder = fs::path(::testing::TempDir()) / ("pnv-net-settings-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / kNetSettingsFileName;
    NetSettings s{"x.it", "y.it", "/z.pem"};
    std::string error;
    EXPECT_EQ(LoadNetSettingsFile(file, s, error), NetSettingsLoad::Missing);
    EXPECT_EQ(s.makerServer, "x.it");

    // Written whole, read back the same; no temporary left behind.
    const std::string ca = (folder / "autorita.pem").string();
    std::ofstream(ca) << "-----BEGIN CERTIFICATE-----\n";
    const NetSettings saved{"dati.it:8080", "http://snai.it", ca};
    ASSERT_TRUE(SaveNetSettingsFile(file, saved));
    EXPECT_FALSE(fs::exists(TemporaryTwin(file)));
    NetSettings read;
    ASSERT_EQ(LoadNetSettingsFile(file, read, error), NetSettingsLoad::Loaded) << error;
    EXPECT_EQ(read.makerServer, saved.makerServer);
    EXPECT_EQ(read.snaiServer, saved.snaiServer);
    EXPECT_EQ(read.caFile, saved.caFile);

    // A failed write leaves the previous file as it was.
    SetFailingWriteForTesting(1);
    EXPECT_FALSE(SaveNetSettingsFile(file, NetSettings{"altro.it", "", ""}));
    SetFailingWriteForTesting(0);
    ASSERT_EQ(LoadNetSettingsFile(file, read, error), NetSettingsLoad::Loaded);
    EXPECT_EQ(read.makerServer, saved.makerServer);

    // A CA file that is no readable regular file (a FIFO would block every secure request) is
    // left out at once, with its message; the addresses are read.
    const fs::path fifo = folder / "fifo.pem";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const fs::path& bad : {fifo, folder, folder / "manca.pem"}) {
        SCOPED_TRACE(bad.string());
        ASSERT_TRUE(SaveNetSettingsFile(file, NetSettings{"dati.it", "", bad.string()}));
        NetSettings without{"k.it", "", "/vecchio.pem"};
        EXPECT_EQ(LoadNetSettingsFile(file, without, error), NetSettingsLoad::CaFileRefused);
        EXPECT_EQ(without.makerServer, "dati.it");
        EXPECT_EQ(without.caFile, "");
        EXPECT_EQ(error.rfind("Il file dei certificati \"" + bad.string() + "\" non esiste o non e' un file leggibile.", 0),
                  0u)
            << error;
    }

    // Damaged: too large, a folder in its place, a bad line; the settings untouched.
    const auto damaged = [&](const char* what) {
        SCOPED_TRACE(what);
        NetSettings kept{"k.it", "", ""};
        EXPECT_EQ(LoadNetSettingsFile(file, kept, error), NetSettingsLoad::Damaged);
        EXPECT_EQ(kept.makerServer, "k.it");
        EXPECT_NE(error.find("Internet.cfg"), std::string::npos);
    };
    std::ofstream(file, std::ios::binary) << std::string(kMaxNetSettingsFileBytes + 1, '#');
    damaged("too large");
    std::ofstream(file, std::ios::binary) << "ServerDati=dati.it\nServerSnai=a b\n";
    damaged("bad line");
    fs::remove(file);
    fs::create_directory(file);
    damaged("a folder");
    fs::remove_all(folder);
}
