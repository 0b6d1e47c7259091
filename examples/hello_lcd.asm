; hello_lcd.asm - greets on line 1 of the board's LCD and counts on line 2, ten counts a
; second, with the monitor's display and delay routines.

            ORG     0
            LJMP    START           ; over the interrupt vectors

            ORG     0100H
START:      MOV     SP,#5FH
            LCALL   LCD_INIT        ; two lines, display on, cleared
            MOV     DPTR,#HELLO
            LCALL   WRITE_TEXT      ; the text at DPTR, up to its 0
            MOV     R2,#0           ; the count
COUNT:      MOV     A,#0C0H         ; the cursor to line 2, column 1
            LCALL   WRITE_INSTR
            MOV     A,R2
            LCALL   WRITE_HEX       ; two hexadecimal digits
            MOV     A,#1
            LCALL   DELAY_100MS
            INC     R2
            SJMP    COUNT

HELLO:      DB      'HELLO, 8051!',0

            END
