#include "platform/HelpTopics.h"

#include <algorithm>
#include <iterator>

namespace platform {

namespace {

// Context ids of the windows are 0x20000 (131072) plus the number of the window; the topics
// that messages open have small ids (113: estimates that cannot be computed, 500: saving and
// exit).
constexpr HelpTopic kTopics[] = {
    // The main window, saving, the common windows.
    {131173, "CPnvMain", "principale.html", "finestra-principale"},
    {500, nullptr, "principale.html", "salvare-uscire"},
    {113, nullptr, "principale.html", "stime-non-calcolabili"},
    {131276, "CDialogAvanzamento", "principale.html", "avanzamento"},
    {131263, "CDialogGestoreStampe", "principale.html", "gestore-stampe"},

    // League data.
    {131182, "CDialogNuovoCampionato", "dati.html", "nuovo-campionato"},
    {131183, "CDialogNuoviIncontri", "dati.html", "nuovi-incontri"},
    {131264, "CDialogArchivioStorico", "dati.html", "archivio-storico"},
    {131265, "CDialogFiltri", "dati.html", "filtri"},
    {131328, "CDialogCercaIncontro", "dati.html", "cerca-incontro"},
    {131287, "CDialogClassifica", "dati.html", "classifica"},
    {131255, "CDialogScontriDiretti", "dati.html", "scontri-diretti"},
    {131257, "CDialogConsiglioDelGiorno", "dati.html", "consiglio-del-giorno"},
    {131179, "CDialogInfo", "dati.html", "info"},
    {131245, "CDialogColonnaNascosta", "dati.html", "colonna-nascosta"},

    // Analyses.
    {131218, "CDialogImpostazioneParametri", "analisi.html", "impostazione-parametri"},
    {131280, "CDialogDescrizioneAnalisi", "analisi.html", "descrizione-analisi"},
    {131256, "CDialogParametriAvanzati", "analisi.html", "parametri-avanzati"},
    {131188, "CDialogPronosticiIncontri", "analisi.html", "pronostici-incontri"},
    {131281, "CDialogConfrontoAnalisi", "analisi.html", "confronto-analisi"},
    {131316, "CDialogConfrontoCopiaAnalisi", "analisi.html", "confronto-copia"},
    {131329, "CDialogSelezioneCampionato", "analisi.html", "selezione-campionato"},
    {131331, "CSheetRicercheMiglioriAnalisi", "analisi.html", "ricerca-parametri"},
    {131219, "CDialogDallAnalisiCorrente", "analisi.html", "dall-analisi-corrente"},
    {131301, "CDialogNegliArchivi", "analisi.html", "negli-archivi"},

    // Pools.
    {131200, "CDialogNuovaSchedinaIncontri", "totocalcio.html", "nuova-schedina"},
    {131201, "CDialogNuovaSchedinaAltriIncontri", "totocalcio.html", "altri-incontri"},
    {131202, "CDialogPropostaSistema", "totocalcio.html", "proposta-sistema"},
    {131317, "CDialogParametriSistemaBase", "totocalcio.html", "parametri-sistema-base", true},
    {131334, "CDialogSelezionePronostico", "totocalcio.html", "selezione-pronostico"},
    {131330, "CSheetCondizioni", "totocalcio.html", "condizioni"},
    {131288, "CDialogMinMaxSegni", "totocalcio.html", "min-max-segni"},
    {131289, "CDialogConsecutivitaSegni", "totocalcio.html", "consecutivita-segni"},
    {131290, "CDialogColonneFiltro", "totocalcio.html", "colonne-filtro"},
    {131291, "CDialogRaggruppamentoColonneFiltro", "totocalcio.html", "raggruppamento-colonne"},
    {131315, "CDialogMinMaxProb", "totocalcio.html", "min-max-prob"},
    {131225, "CDialogSistemaRidotto", "totocalcio.html", "sistema-ridotto"},
    {131223, "CDialogStampaSchedine", "totocalcio.html", "stampa-schedine"},
    {131226, "CDialogSpoglioSchedine", "totocalcio.html", "spoglio-schedine"},
    {131332, "CSheetStatisticheGiocate", "totocalcio.html", "statistiche-giocate"},
    {131305, "CDialogTutteLeGiocate", "totocalcio.html", "tutte-le-giocate"},
    {131306, "CDialogStatisticheAggregate", "totocalcio.html", "statistiche-aggregate"},
    {131335, "CDialogDescrizioneGiocata", "totocalcio.html", "descrizione-giocata"},
    {131336, "CDialogStatisticheGiocata", "totocalcio.html", "statistiche-giocata"},
    {131337, "CDialogAggiuntaSostituzioneStatistiche", "totocalcio.html", "aggiunta-sostituzione"},

    // Betting.
    {131284, "CDialogSelezioneCampionati", "scommesse.html", "selezione-campionati", true},
    {131252, "CDialogImmissioneQuote", "scommesse.html", "immissione-quote", true},
    {131251, nullptr, "scommesse.html", "modifica-quote"},
    {131297, "CDialogAggiuntaEvento", "scommesse.html", "aggiunta-evento"},
    {131253, "CDialogSelezioneScommesse", "scommesse.html", "selezione-scommesse"},
    {131285, "CDialogScommessaCalcolata", "scommesse.html", "scommessa-calcolata"},
    {131319, "CompletamentoEvento", "scommesse.html", "completamento-evento"},
    {131307, "CDialogDatiEvento", "scommesse.html", "dati-evento"},
    {131320, "CCaricaFile", "scommesse.html", "caricamento-file"},
    {131295, "CDialogCaricamentoQuoteInternet", "scommesse.html", "quote-internet"},
    {131318, "CDialogAccessoCondizionato", "scommesse.html", "accesso-condizionato"},

    // Strategies.
    {131309, "CDialogCreazioneGiocate", "strategie.html", "creazione-strategia"},
    {131308, "CDialogSceltaEventi", "strategie.html", "scelta-eventi"},
    {131310, "CDialogNomeDescrizioneStrategia", "strategie.html", "nome-descrizione"},
    {131311, "CDialogVisualizzazioneStrategie", "strategie.html", "visualizzazione-strategie", true},
    {131313, nullptr, "strategie.html", "scommesse-strategia"},
    {131314, nullptr, "strategie.html", "calcolo-rendimenti"},
    {131312, "CDialogFileRendimenti", "strategie.html", "file-rendimenti"},
    {131327, "CDialogStatisticheStrategia", "strategie.html", "statistiche-strategia"},
    {131326, "CDialogBookmakerData", "strategie.html", "bookmaker-data"},
    {131322, "RicercaFiltri1", "strategie.html", "ricerca-strategie"},
    {131323, "RicercaFiltri2", "strategie.html", "ricerca-strategie-avanzamento"},
    {131324, "RicercaFiltri3", "strategie.html", "ricerca-strategie-risultato"},
    {131325, "CDialogRicercaUnica", "strategie.html", "ricerca-unica"},

    // Internet.
    {131254, "CDialogAggiornamentoDatiInternet", "internet.html", "aggiornamento-dati"},
    {131333, "CGestioneArchiviAnalisi", "internet.html", "scambio-analisi"},
    {131300, "CDialogConnessioneServer", "internet.html", "connessione-server"},
    {131298, "CDialogInvioAnalisi", "internet.html", "invio-analisi"},
    {131299, "CDialogRicezioneAnalisi", "internet.html", "ricezione-analisi"},
    {131338, "CDialogImpostazioniInternet", "internet.html", "impostazioni-internet"},
};

}  // namespace

std::span<const HelpTopic> HelpTopics() { return kTopics; }

const HelpTopic* FindHelpTopic(unsigned id)
{
    const auto it = std::find_if(std::begin(kTopics), std::end(kTopics), [id](const HelpTopic& t) { return t.id == id; });
    return it == std::end(kTopics) ? nullptr : &*it;
}

const HelpTopic* WindowHelpTopic(std::string_view windowClass)
{
    const auto it = std::find_if(std::begin(kTopics), std::end(kTopics),
                                 [windowClass](const HelpTopic& t) { return t.window && windowClass == t.window; });
    return it == std::end(kTopics) ? nullptr : &*it;
}

}  // namespace platform
