; counter.asm - the reference solution of counter.toml: COUNT on line 1, a count on line 2 in
; three decimal digits, one more every 100 ms.

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            LCALL   LCD_INIT
            MOV     DPTR,#TITLE
            LCALL   WRITE_TEXT
            MOV     R2,#0           ; the count
SHOW:       MOV     A,#0C0H         ; line 2
            LCALL   WRITE_INSTR
            MOV     A,R2
            LCALL   HEX_BCD         ; B = hundreds, A = tens and units
            MOV     R3,A
            MOV     A,B
            ADD     A,#'0'
            LCALL   WRITE_DATA
            MOV     A,R3
            LCALL   WRITE_HEX       ; two BCD digits show as they are
            MOV     A,#1
            LCALL   DELAY_100MS
            INC     R2
            SJMP    SHOW

TITLE:      DB      'COUNT',0

            END
