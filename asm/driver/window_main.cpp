// tarnikasm-window: the report window, which tarnikasm --gui hands its command line over to.
#include "asm/driver/WMain.h"
#include "asm/driver/command_line.h"
#include "common/guarded_main.h"
#include "common/texts.h"

int main(int argc, char** argv) {
    return tarnik_common::guardedMain("tarnikasm", [&] {
        tarnik::setLanguage(tarnik::languageOfEnvironment());
        return tasm::runReportWindow(argc, argv, tasm::readCommandLine(argc, argv).file);
    });
}
