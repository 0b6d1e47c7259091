; blink.asm - the reference solution of blink.toml: P1.0's LED on for 250 ms, off for 250 ms.

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
BLINK:      CPL     P1.0            ; on, off, on...
            MOV     A,#250
            LCALL   DELAY_MS
            SJMP    BLINK

            END
