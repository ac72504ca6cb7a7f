// SPDX-License-Identifier: GPL-3.0-or-later
// The real program: its command line, its log, its end on a signal.
#include <gtest/gtest.h>
#include <httplib.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>

#include "bout_en_bout.h"
#include "depot.h"
#include "dossier.h"
#include "support_serveur.h"

namespace {

TEST(Programme, OptionsAreCheckedOneLinePerRequestIsLoggedAndSigtermEndsItCleanly) {
    DossierTemporaire d;
    // Arguments, status, what standard output and error hold together.
    const struct { std::vector<std::string> args; int statut; const char* sortie; } cas[] = {
        {{"--help"}, 0, "usage: vorna-scores [--port N]"},
        {{"--port", "1", "--version"}, 0, "vorna-scores " VORNA_VERSION "\n"},
        {{"--bidon"}, 2, "unknown option '--bidon'\nusage: vorna-scores"},
        {{"--port", "70000"}, 2, "--port takes a number from 0 to 65535"},
        {{"--limit"}, 2, "--limit takes a value"},
        {{"--database", "mysql://x"}, 2, "--database takes a postgresql:// URL"},
        {{"--connections-per-address", "-1"}, 2, "--connections-per-address takes a number from 0"},
        {{"--data", "/nonexistent/folder"}, 1, "cannot open the scores (/nonexistent/folder/scores.sqlite)"},
        {{"--remove", "x"}, 2, "--remove takes an entry's number"},
        {{"--remove", "1", "--reverify"}, 2, "--remove, --remove-name, --remove-map and --reverify go one at a time"},
        {{"--remove", "999"}, 1, "vorna-scores: no entry 999 to remove"},
        {{"--remove-map", "x"}, 2, "--remove-map takes a map's number"},
        {{"--remove-map", "999"}, 1, "vorna-scores: no map 999 to remove"},
        {{"--maps-per-day", "-1"}, 2, "--maps-per-day takes a number from 0 to 100000"},
        {{"--remove-name", "Personne"}, 1, "vorna-scores: removed 0 entries named \"Personne\""},
        {{"--reverify", "--levels", "/nonexistent"}, 0, "reverified: 0 runs verified, 0 refused, 0 on a level"},
    };
    for (const auto& c : cas) {
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), VORNA_SCORES_EXE);
        std::string sortie;
        EXPECT_EQ(executer(args, {}, &sortie), c.statut) << c.args[0];
        EXPECT_NE(sortie.find(c.sortie), std::string::npos) << sortie;
    }
    for (int signal : {SIGTERM, SIGINT}) {
        const std::string journal = "log" + std::to_string(signal);
        Programme p({"/bin/sh", "-c", std::string("exec ") + VORNA_SCORES_EXE + " --port 0 --listen 127.0.0.1 2>" + journal});
        std::string log;
        ASSERT_TRUE(attendre([&] { return (log = lireFichier(journal)).find("listening on") != std::string::npos; }, 20));
        const int port = std::stoi(log.substr(log.find("127.0.0.1:") + 10));
        httplib::Client client("127.0.0.1", port);
        const auto r = client.Get("/niveau/2");
        ASSERT_TRUE(r) << httplib::to_string(r.error()) << " " << port << "\n" << log;
        EXPECT_EQ(r->status, 200);
        EXPECT_NE(client.Get("/")->body.find("<img src=\"/logo.jpg\""), std::string::npos);
        EXPECT_GT(client.Get("/logo.jpg")->body.size(), 1000u) << "the build's logo, found from the program's folder";
        EXPECT_NE(client.Get("/", {{"Accept-Language", "de"}})->body.find("Alle Level"), std::string::npos)
            << "the build's catalogues, found from the program's folder";
        p.signaler(signal);
        EXPECT_EQ(p.attendreFin(20), 0);
        log = lireFichier(journal);
        EXPECT_NE(log.find(" 127.0.0.1 GET /niveau/2 200 "), std::string::npos) << log;
        EXPECT_NE(log.find(signal == SIGTERM ? "stopped by SIGTERM" : "stopped by SIGINT"), std::string::npos) << log;
        EXPECT_TRUE(existe("scores.sqlite"));
    }
}

TEST(Programme, AReadOnlyStoreIsRefusedAndAPasswordGivenOnTheCommandLineDoesNotShowInPs) {
    DossierTemporaire d;
    mkdir("ro", 0755);
    std::string erreur;
    ASSERT_TRUE(ouvrirDepot("ro/scores.sqlite", erreur)) << erreur;
    // Root writes through any mode: a read-only mount of the file instead.
    const std::string lancer = std::string("timeout 10 ") + VORNA_SCORES_EXE + " --data ro --port 0 --listen 127.0.0.1";
    const bool root = geteuid() == 0;
    if (!root || executer({"unshare", "-m", "true"}) == 0) {
        std::string sortie;
        EXPECT_EQ(executer({"/bin/sh", "-c", root ? "unshare -m sh -c 'mount --bind -o ro ro/scores.sqlite ro/scores.sqlite && " +
                                                         lancer + "'" : "chmod 0444 ro/scores.sqlite && " + lancer},
                           {}, &sortie), 1);
        EXPECT_NE(sortie.find("ro/scores.sqlite is read-only"), std::string::npos) << sortie;
    }
    // A database that never answers: the program waits a few seconds, blanked, then gives up.
    int port = 0;
    const int muette = ecouteMuette(port);
    Programme p({"/bin/sh", "-c", std::string(VORNA_SCORES_EXE) + " --database postgresql://vorna:motdepasse@127.0.0.1:" +
                                      std::to_string(port) + "/x 2>log & echo $! >pid; wait $!"});
    const auto ligne = [] { return lireFichier("/proc/" + std::to_string(std::atoi(lireFichier("pid").c_str())) + "/cmdline"); };
    ASSERT_TRUE(attendre([&] { return ligne().find("@127.0.0.1") != std::string::npos; }, 10));
    EXPECT_TRUE(attendre([&] { return ligne().find("motdepasse") == std::string::npos; }, 2)) << ligne();
    EXPECT_EQ(p.attendreFin(20), 1);
    EXPECT_NE(lireFichier("log").find("a password on the command line shows in ps"), std::string::npos) << lireFichier("log");
    close(muette);
}

TEST(Programme, SigtermUnderLoadAnswersEveryRequestAcceptedAndTheStartLineBracketsIpv6) {
    DossierTemporaire d;
    Programme p({"/bin/sh", "-c", std::string("exec ") + VORNA_SCORES_EXE + " --port 0 --listen :: 2>log"});
    std::string log;
    ASSERT_TRUE(attendre([&] { return (log = lireFichier("log")).find("listening on") != std::string::npos; }, 20));
    ASSERT_NE(log.find("listening on http://[::]:"), std::string::npos) << log;
    const int port = std::stoi(log.substr(log.find("]:") + 2));
    std::vector<int> prises;
    for (int i = 0; i < 40; ++i) prises.push_back(connecter(port, "127.0.0." + std::to_string(1 + i % 4)));  // 10 an address
    const std::string get = "GET /niveau/2 HTTP/1.1\r\nHost: x\r\n\r\n";
    for (int prise : prises) send(prise, get.data(), get.size(), MSG_NOSIGNAL);
    p.signaler(SIGTERM);
    for (int prise : prises) {
        EXPECT_EQ(lireJusquaLaFin(prise).rfind("HTTP/1.1 200", 0), 0u) << "an accepted request left unanswered";
        close(prise);
    }
    EXPECT_EQ(p.attendreFin(20), 0);
    EXPECT_NE(lireFichier("log").find("stopped by SIGTERM"), std::string::npos);
}

}  // namespace
