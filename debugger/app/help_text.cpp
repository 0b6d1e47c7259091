#include "help_text.h"

#include "common/texts.h"

namespace tarnik {

const char* const HELP_TEXT = keyText(
    "Preparing a program written in assembler to be run.\n"
    "\n"
    "Write the 8051 assembler program in a file name.asm and translate it with the TarnikAsm\n"
    "assembler (tarnikasm name.asm). The assembler writes two files beside the source: name.hex,\n"
    "the program in Intel HEX format, and name.lst, the listing with addresses, code and error\n"
    "messages. The file name.hex is written only when the program had no errors.\n"
    "\n"
    "About the Tarnik program.\n"
    "\n"
    "File > Open opens a HEX file; it can also be given as the first parameter on the command\n"
    "line (tarnik name.hex), and it is opened as soon as the window shows.\n"
    "Once the file is open, the program looks for the Tarnik board on ports COM1 to COM4 in turn,\n"
    "reads its monitor's version, sends the program to the board's RAM and starts it in\n"
    "stepping mode: the program stops at its first instruction, at address 0000H.\n"
    "\n"
    "The commands of the Run menu:\n"
    "  Reset (F6) - sends the program again and goes back to its start;\n"
    "  Step (Ctrl+F7) - runs one instruction;\n"
    "  Step over (F8) - as Step, but a subroutine call (LCALL, ACALL) runs as a\n"
    "    whole;\n"
    "  Step over Tarnik subroutines (F7) - as Step, but only calls of the monitor's\n"
    "    subroutines (addresses from 8000H) run as a whole;\n"
    "  Next line (Shift+F7) - runs the program up to the next line, e.g. to the end of a loop;\n"
    "  Run (F9) - runs the program at full speed.\n"
    "After Run the program works without the debugger's control; to get it back, press the\n"
    "board's [RESET ROM] key, then the Reset button in the program.\n"
    "Next line in the monitor's subroutines (in the EPROM, from 8000H) runs step by\n"
    "step and so takes many times longer than in a program in RAM.\n"
    "The stack window shows XX in place of the four bytes above the stack pointer, which\n"
    "the monitor uses, and of addresses outside the internal RAM (from 80H).\n"
    "\n"
    "Limits of Tarnik's stepping.\n"
    "\n"
    "The board's monitor takes part of the microcontroller's resources:\n"
    "  - the INT0 interrupt: at address 0003H the monitor writes an LJMP to its own stepping\n"
    "    routine, so the program must begin with an LJMP to address 0006H\n"
    "    or later;\n"
    "  - 4 bytes of the stack above SP, so SP may be at most 7BH;\n"
    "  - Timer 2 runs at full speed during stepping too;\n"
    "  - the interrupt priority register IP is not controlled;\n"
    "  - the RAM from 7F00H to 7FFFH belongs to the monitor;\n"
    "  - the serial port and Timer 1 carry the link with the computer.\n"
    "\n"
    "Versions of the program.\n"
    "\n"
    "  3.00  25.09.2002  first version\n"
    "  3.0.1 14.02.2003  looks for the board on ports COM1 - COM4\n"
    "  3.0.2 03.10.2003  the Step over Tarnik subroutines command\n"
    "  3.0.3 22.04.2004  monitors 2.3 and 2.4\n"
    "  3.0.4 09.03.2005  Tarnik-R, Tarnik-S and Tarnik-T boards\n"
    "  3.0.5 17.10.2005  monitor 3.0, a warning when the stack runs short\n");

const char* const ABOUT_TITLE = "Tarnik";
const char* const ABOUT_VERSION = keyText("Version 4.0.1");
const char* const ABOUT_COPYRIGHT = keyText("Tarnik board software");
const char* const ABOUT_WEB = "www.tarnik.example";

} // namespace tarnik
