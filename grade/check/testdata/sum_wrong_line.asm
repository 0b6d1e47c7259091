; sum_wrong_line.asm - the sum on line 1, after the numbers: no test passes.

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            LCALL   LCD_INIT
            LCALL   GET_NUM         ; R1:R0 = the first number, echoed on line 1
            MOV     A,R0
            MOV     R2,A
            MOV     A,R1
            MOV     R3,A            ; R3:R2 = the first number
            MOV     A,#'+'
            LCALL   WRITE_DATA
            LCALL   GET_NUM         ; R1:R0 = the second
            MOV     A,R0
            ADD     A,R2
            MOV     R0,A
            MOV     A,R1
            ADDC    A,R3
            MOV     R1,A            ; R1:R0 = the sum
            MOV     R4,#0           ; the digits, least first, onto the stack
DIGIT:      MOV     A,#10
            LCALL   DIV_2_1         ; R1:R0 = R1:R0 / 10, A = the digit
            PUSH    ACC
            INC     R4
            MOV     A,R0
            ORL     A,R1
            JNZ     DIGIT
SHOW:       POP     ACC             ; most significant first
            ADD     A,#'0'
            LCALL   WRITE_DATA
            DJNZ    R4,SHOW
DONE:       SJMP    DONE

            END
