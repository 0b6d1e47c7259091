; keypad_sum.asm - reads two numbers from the board's keys (digits, then ENT) and shows their
; sum on the LCD; ESC starts again. A key after the sum starts again too.

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            LCALL   LCD_INIT
            MOV     DPTR,#ASK_A
            LCALL   WRITE_TEXT
            LCALL   GET_NUM         ; R1:R0 = the number, C = 1 for ESC
            JC      START
            MOV     A,R0            ; R3:R2 = A
            MOV     R2,A
            MOV     A,R1
            MOV     R3,A
            MOV     A,#0C0H         ; line 2
            LCALL   WRITE_INSTR
            MOV     DPTR,#ASK_B
            LCALL   WRITE_TEXT
            LCALL   GET_NUM         ; R1:R0 = B; GET_NUM keeps R2 and R3
            JC      START
            MOV     A,R0            ; R2:R1:R0 = A + B, up to 17 bits
            ADD     A,R2
            MOV     R0,A
            MOV     A,R1
            ADDC    A,R3
            MOV     R1,A
            CLR     A
            RLC     A
            MOV     R2,A
            MOV     R3,#0
            LCALL   LCD_CLR
            MOV     DPTR,#SUM
            LCALL   WRITE_TEXT

; The sum in decimal: divided by 10 until nothing is left, the remainders on the stack.
            MOV     R6,#0           ; digits
DIGIT:      MOV     R4,#10          ; R5:R4 = 10
            MOV     R5,#0
            LCALL   DIV_4_2         ; R3:R2:R1:R0 / 10, the remainder in R5:R4
            MOV     A,R4
            PUSH    ACC
            INC     R6
            MOV     A,R0
            ORL     A,R1
            ORL     A,R2
            ORL     A,R3
            JNZ     DIGIT
SHOW:       POP     ACC
            ADD     A,#'0'
            LCALL   WRITE_DATA
            DJNZ    R6,SHOW

            LCALL   WAIT_KEY        ; any key: once more
            SJMP    START

ASK_A:      DB      'A=',0
ASK_B:      DB      'B=',0
SUM:        DB      'A+B=',0

            END
