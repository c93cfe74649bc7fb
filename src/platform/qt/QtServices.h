#pragma once
// The real platform services, installed for the life of this object (made by
// the application after QApplication, on the user-interface thread).

#include <memory>
#include <string>

namespace platform {

// The folder of the program's folder where printouts go as PDF when there is no printer.
inline constexpr const char* kPrintoutFolderName = "Stampe";

struct QtServicesOptions {
    std::string programFolder = ".";   // printouts go to its kPrintoutFolderName as PDF without a printer
    std::string helpFolder = "help";  // the folder of the shipped user guide
};

class QtServices {
public:
    explicit QtServices(const QtServicesOptions& options);
    ~QtServices();  // puts back the no-op defaults
    QtServices(const QtServices&) = delete;
    QtServices& operator=(const QtServices&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace platform
