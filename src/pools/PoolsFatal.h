#pragma once
// Errors that stop the building of a reduced system (a table that cannot be read, memory
// exhausted). The builder (CSistemaRidotto, SystemBuilder) throws PoolsFatalError with the
// message; Schedina catches it at its public functions, shows the message, leaves the reduced
// system empty (the reduction is unavailable) and reports the failure to its caller. The
// program goes on.

#include <stdexcept>
#include <string>

class PoolsFatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws PoolsFatalError(text).
[[noreturn]] void PoolsFatal(const std::string& text);

inline constexpr const char* kMsgTableOpen =
    "Errore nell'apertura del file per il Sistema Ridotto!";
inline constexpr const char* kMsgTableRead =
    "Errore nella lettura del file per il Sistema Ridotto!";
inline constexpr const char* kMsgTableClose =
    "Errore nella chiusura del file per il Sistema Ridotto!";
inline constexpr const char* kMsgTableMemory =
    "Non c'e' spazio sufficiente in memoria per creare il Sistema Ridotto!";
inline constexpr const char* kMsgConditionedMemory =
    "Non c'e' spazio sufficiente in memoria per creare il Sistema Condizionato!";
