; blink_slow.asm - on and off every 500 ms: only on first is right (1 point).

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
BLINK:      CPL     P1.0            ; on, off, on...
            MOV     A,#5
            LCALL   DELAY_100MS     ; 500 ms: too slow
            SJMP    BLINK

            END
