; The Tarnik board monitor: the command loop and the step mode that the debugger drives over the
; serial line, and the routines that programs call from 8100H on.
;
; The build puts four symbols in front of this source, one set per EPROM image:
;   MODEL_CHAR  the last character of the model name ('1', 'P', 'L' or 'M')
;   HARDWARE    the hardware digit, MAJOR and MINOR the monitor version digits
;
; The EPROM lies at 8000H-FFFFH of the code space; EPROM address = code address - 8000H. Every
; image holds 0000-0005, 000B-000D, 0013-0015, 001B-001D, 0023-00A4 and 0100-0439; the routines
; live there. The protocol code goes to 0800H on the Tarnik-R and Tarnik-T, to 1000H on the
; others, the second range that each of those images holds.
;
; What the monitor asks of the board:
;   CSMOD (FF40H), the mode latch: bit 0 set makes code below 8000H come from the RAM (after a
;   reset it comes from the EPROM, so the reset vector reaches the monitor); bit 1 set holds the
;   INT0 line low, which is how single steps are made.
;   While code runs from 8000H up, MOVX @R0 and @R1 reach the monitor's page 7F00H-7FFFH
;   whatever P2 holds. In step mode this is all the memory the monitor has: it parks the
;   program's registers there before it uses them.
;
; Step mode. The INT0 vector of the program (0003H in RAM) holds LJMP STEP_INT0, INT0 is
; level-triggered and of high priority, and the board holds the line low while the monitor
; lets one instruction run: after RETI the 8051 executes one instruction before it takes the
; interrupt again. The handler keeps 4 bytes above the program's SP (the return address, then
; ACC and PSW) and changes nothing else the program can see: R0-R7 of the current bank, B and
; DPTR are parked in the monitor's page and put back before the program goes on. It calls no
; subroutine, so the program's stack never holds more of it than those 4 bytes.
;
; Runs stop at slots: the target of a run to an address and the breakpoints that command B
; gives. A slot in the program's RAM gets a trap, an LCALL into the monitor over its first
; 3 bytes, put back as soon as the program is held again (a trap reached, the break frame,
; the reset key). Where a trap cannot go (the EPROM, or when the debugger asks for it because
; a trap would cover code the program jumps to) every instruction is traced instead.

; The monitor's page 7F00H-7FFFH, addressed by the low byte alone (MOVX @R0/@R1).
; 00H-17H is the S reply as it goes out: the program's R0-R7, DPL, DPH and B parked there while
; the monitor holds it, the other registers copied in when S asks.
V_REGS      EQU     00H             ; R0-R7 of the program while the monitor holds it
V_SP        EQU     08H
V_DPL       EQU     09H
V_DPH       EQU     0AH
V_PCON      EQU     0BH             ; to IP at 14H
V_PSW       EQU     15H
V_B         EQU     17H
V_MODE      EQU     18H             ; 'C' in the command loop, 'M' in step mode
V_RUN       EQU     19H             ; 1 while every instruction is traced to the slots, else 0
V_PENDING   EQU     1AH             ; owed when the program comes back: 's' a step's reply,
                                    ; 'B' a trap reached, 'A' a slot reached by tracing, 0
V_GO        EQU     1BH             ; BREAK_SET while traps are planted in the program
V_SLOTS     EQU     1CH             ; the breakpoints that B gave, 0 to 16
V_COUNT     EQU     1DH             ; GET_NUM's digits so far
V_FRAME     EQU     20H             ; the frame received: command, arguments, check (34 bytes)
V_SLOT      EQU     60H             ; 2 bytes a slot, low first: 0 the run's target (FFFFH for
                                    ; none), 1 to 16 the breakpoints
V_SAVED     EQU     90H             ; 3 bytes a slot: what its trap, an LCALL, covers
V_TRAMP     EQU     0F0H            ; MOV direct,A / LJMP back: a write of any SFR

PAGE        EQU     7F00H           ; the monitor's page, for MOVX @DPTR

BREAK_SET   EQU     0A5H
ACK         EQU     06H
NAK         EQU     15H
MODE_RAM_CODE EQU   01H
MODE_STEP   EQU     02H

; Sends A once the line is free. TI set means free: the monitor sets it at reset, and the
; port sets it again as each byte leaves, so a reply is worked out while it goes out.
SEND        MACRO
            JNB     TI,$
            CLR     TI
            MOV     SBUF,A
            ENDM

; Sends A as SEND does and adds it to the reply's sum in R3.
OUT         MACRO
            SEND
            ADD     A,R3
            MOV     R3,A
            ENDM

; Receives a byte into A; when none comes within 50 ms, goes to GONE. Uses R6 and R7.
RXT         MACRO   GONE
            MOV     R7,#46
            MOV     R6,#0
            JB      RI,$+10
            DJNZ    R6,$-3
            DJNZ    R7,$-5
            LJMP    GONE
            MOV     A,SBUF
            CLR     RI
            ENDM

; About 10 ms for the keys to settle (inline: GET_KEY's callers have no stack to spare).
; Uses DPTR.
SETTLE      MACRO
            MOV     DPTR,#18*256
            DJNZ    DPL,$
            DJNZ    DPH,$-3
            ENDM

; Internal RAM 00H-7FH to 0; A = 0 after it. Uses R0.
CLEAR_IRAM  MACRO
            MOV     R0,#7FH
            CLR     A
            MOV     @R0,A
            DJNZ    R0,$-1
            MOV     @R0,A
            ENDM


;--------------------------------------------------------------------------------------------
; Vectors, used only while code comes from the EPROM, that is right after a reset.
            ORG     8000H
            LJMP    INIT
            LJMP    STEP_INT0

            ORG     800BH
            RETI
            ORG     8013H
            RETI
            ORG     801BH
            RETI
            ORG     8023H
            RETI

; Small routines fill the room around the identification text.
            ORG     8026H
; BCD_HEX: A holds two BCD digits; A = their value.
R_BCD_HEX:  PUSH    B
            PUSH    ACC
            SWAP    A
            ANL     A,#0FH
            MOV     B,#10
            MUL     AB
            MOV     B,A
            POP     ACC
            ANL     A,#0FH
            ADD     A,B
            POP     B
            RET

; HEX_BCD: A's value as BCD: B = the hundreds, A = tens and units.
R_HEX_BCD:  MOV     B,#100
            DIV     AB
            PUSH    ACC
            MOV     A,B
            MOV     B,#10
            DIV     AB
            SWAP    A
            ORL     A,B
            POP     B
            RET

; The identification text that command V reports: maker (9), model (6), hardware, version.
            ORG     8062H
IDENT:      DB      'Makerlabs TRNK-',MODEL_CHAR,' v',30H+HARDWARE
            DB      ' s',30H+MAJOR,'.',30H+MINOR

; The hexadecimal digit of A's low nibble.
HEX_DIGIT:  ANL     A,#0FH
            INC     A
            MOVC    A,@A+PC
            RET
            DB      '0123456789ABCDEF'

; R3:R2:R1:R0 one place left, C in and out.
SHIFT_4:    XCH     A,R0
            RLC     A
            XCH     A,R0
            XCH     A,R1
            RLC     A
            XCH     A,R1
            XCH     A,R2
            RLC     A
            XCH     A,R2
            XCH     A,R3
            RLC     A
            XCH     A,R3
            RET

;--------------------------------------------------------------------------------------------
; The routine entry table: two bytes a routine, from 8100H, in the order of the board
; symbols WRITE_TEXT to DIV_4_2.
            ORG     8100H
            AJMP    R_WRITE_TEXT
            AJMP    R_WRITE_DATA
            AJMP    R_WRITE_HEX
            AJMP    R_WRITE_INSTR
            AJMP    R_LCD_INIT
            AJMP    R_LCD_OFF
            AJMP    R_LCD_CLR
            AJMP    R_DELAY_US
            AJMP    R_DELAY_MS
            AJMP    R_DELAY_100MS
            AJMP    R_WAIT_ENTER
            AJMP    R_WAIT_ENTER_NW
            AJMP    R_TEST_ENTER
            AJMP    R_WAIT_ENT_ESC
            AJMP    R_WAIT_KEY
            AJMP    R_GET_NUM
            AJMP    R_BCD_HEX
            AJMP    R_HEX_BCD
            AJMP    R_MUL_2_2
            AJMP    R_MUL_3_1
            AJMP    R_DIV_2_1
            AJMP    R_DIV_4_2

;--------------------------------------------------------------------------------------------
; The display. Every routine keeps R0-R7, B and DPTR; A and PSW may change.

; WRITE_TEXT: the text at DPTR in code memory, up to its 00H; DPTR ends after the 00H.
R_WRITE_TEXT:
            PUSH    B
WT_NEXT:    CLR     A
            MOVC    A,@A+DPTR
            INC     DPTR
            JZ      WT_DONE
            MOV     B,A
            PUSH    DPL
            PUSH    DPH
            SETB    C
            ACALL   LCD_PUT
            POP     DPH
            POP     DPL
            SJMP    WT_NEXT
WT_DONE:    POP     B
            RET

; WRITE_INSTR: A to the display's instruction register. WRITE_DATA: A as a character.
R_WRITE_INSTR:
            CLR     C
            SJMP    WRITE_A
R_WRITE_DATA:
            SETB    C
WRITE_A:    PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     B,A
            ACALL   LCD_PUT
            POP     DPH
            POP     DPL
            POP     B
            RET

; WRITE_HEX: A as two hexadecimal digits.
R_WRITE_HEX:
            PUSH    B
            PUSH    DPL
            PUSH    DPH
            PUSH    ACC
            SWAP    A
            ACALL   HEX_DIGIT
            MOV     B,A
            SETB    C
            ACALL   LCD_PUT
            POP     ACC
            ACALL   HEX_DIGIT
            MOV     B,A
            SETB    C
            ACALL   LCD_PUT
            POP     DPH
            POP     DPL
            POP     B
            RET

; LCD_INIT: two lines, 5 x 8 dots, display on, cursor off, moving right, cleared.
R_LCD_INIT:
            PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     B,#38H
            CLR     C
            ACALL   LCD_PUT
            MOV     B,#0CH
            CLR     C
            ACALL   LCD_PUT
            MOV     B,#06H
            CLR     C
            ACALL   LCD_PUT
            MOV     B,#01H
            CLR     C
            ACALL   LCD_PUT
            POP     DPH
            POP     DPL
            POP     B
            RET

; LCD_OFF: the display off, its text kept. LCD_CLR: cleared, the cursor home.
R_LCD_OFF:  MOV     A,#08H
            SJMP    R_WRITE_INSTR
R_LCD_CLR:  MOV     A,#01H
            SJMP    R_WRITE_INSTR

; B to the display once it is ready: data when C is set, an instruction when it is clear.
; Uses A and DPTR.
LCD_PUT:    MOV     DPTR,#0FF82H    ; LCDRC: the busy flag in bit 7
LP_BUSY:    MOVX    A,@DPTR
            JB      ACC.7,LP_BUSY
            MOV     DPL,#80H        ; LCDWC
            JNC     LP_WRITE
            INC     DPL             ; LCDWD
LP_WRITE:   MOV     A,B
            MOVX    @DPTR,A
            RET

;--------------------------------------------------------------------------------------------
; Delays at 11.0592 MHz: 921.6 machine cycles a millisecond. The counts below include the
; LCALL, the entry table's AJMP and the RET.

; DELAY_US: A x 10 us (A = 0 waits 256 x 10 us): 9 cycles, 9.77 us, a turn.
R_DELAY_US:
DU_LOOP:    NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            NOP
            DJNZ    ACC,DU_LOOP
            RET

; DELAY_MS: A milliseconds (A = 0 waits 256): 922 cycles a millisecond, the first one 924
; with the call.
R_DELAY_MS: PUSH    B
            MOV     B,#227
            SJMP    DM_INNER
DM_OUTER:   MOV     B,#229
            NOP
            NOP
DM_INNER:   NOP
            NOP
            DJNZ    B,DM_INNER
            DJNZ    ACC,DM_OUTER
            POP     B
            RET

; DELAY_100MS: A x 100 milliseconds (A = 0 waits 256 x 100 ms): 92,204 cycles each.
R_DELAY_100MS:
            PUSH    B
            PUSH    DPL
D100_NEXT:  MOV     DPL,#100
D100_MS:    MOV     B,#229
            NOP
            NOP
D100_INNER: NOP
            NOP
            DJNZ    B,D100_INNER
            DJNZ    DPL,D100_MS
            DJNZ    ACC,D100_NEXT
            POP     DPL
            POP     B
            RET

;--------------------------------------------------------------------------------------------
; The keys. Key codes: '0'-'9' 30H-39H, 'A'-'D' 41H-44H, ENTER 0DH, ESC 1BH.

; TEST_ENTER: C = 1 when ENTER is down now.
R_TEST_ENTER:
            PUSH    DPL
            PUSH    DPH
            MOV     DPTR,#0FF22H    ; CSKB1: ENTER is bit 6, 0 while down
            MOVX    A,@DPTR
            CPL     A
            RLC     A
            RLC     A
            POP     DPH
            POP     DPL
            RET

; WAIT_KEY: a key pressed and released; A = its code.
R_WAIT_KEY: CLR     A
            SETB    F0
            SJMP    KEY_WAIT
; WAIT_ENTER: ENTER pressed and released. WAIT_ENTER_NW: ENTER pressed.
R_WAIT_ENTER:
            MOV     A,#0DH
            SETB    F0
            SJMP    KEY_WAIT
R_WAIT_ENTER_NW:
            MOV     A,#0DH
            CLR     F0
            SJMP    KEY_WAIT
; WAIT_ENT_ESC: ENTER (C = 0) or ESC (C = 1) pressed and released.
R_WAIT_ENT_ESC:
            MOV     A,#1
            SETB    F0

; Waits for a key that A admits (0 any key, 1 ENTER or ESC, else that code); F0 set waits for
; its release too. A = the key's code, C = 1 for ESC.
KEY_WAIT:   PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     B,A
KW_NEXT:    ACALL   GET_KEY
            XCH     A,B             ; A = what is admitted, B = the key
            JZ      KW_TAKE
            CJNE    A,#1,KW_ONE
            MOV     A,B
            CJNE    A,#0DH,KW_ESC
            SJMP    KW_TAKE
KW_ESC:     CJNE    A,#1BH,KW_BOTH
            SJMP    KW_TAKE
KW_BOTH:    MOV     A,#1            ; neither: ENTER or ESC is still what is admitted
            SJMP    KW_AGAIN
KW_ONE:     CJNE    A,B,KW_AGAIN
KW_TAKE:    MOV     A,B
            CJNE    A,#1BH,KW_NOT_ESC
            SETB    C
            SJMP    KW_DONE
KW_NOT_ESC: CLR     C
KW_DONE:    POP     DPH
            POP     DPL
            POP     B
            RET
KW_AGAIN:   MOV     B,A
            SJMP    KW_NEXT

; A = the code of a key pressed, and released too when F0 is set, each change settled for
; about 10 ms. Uses DPTR.
GET_KEY:    MOV     DPTR,#0FF21H    ; CSKB0: keys 0-7
            MOVX    A,@DPTR
            CPL     A
            MOV     DPL,#0FFH
            JNZ     GK_BIT
            MOV     DPTR,#0FF22H    ; CSKB1: keys 8, 9, A-D, ENTER, ESC
            MOVX    A,@DPTR
            CPL     A
            MOV     DPL,#07H
            JZ      GET_KEY
GK_BIT:     INC     DPL             ; DPL counts up to the lowest key down
            RRC     A
            JNC     GK_BIT
            MOV     A,DPL
            ADD     A,#2
            MOVC    A,@A+PC
            SJMP    GK_HAVE
            DB      '0123456789ABCD',0DH,1BH
GK_HAVE:    PUSH    ACC
            SETTLE
            JNB     F0,GK_DONE
GK_UP:      MOV     DPTR,#0FF21H
            MOVX    A,@DPTR
            CJNE    A,#0FFH,GK_UP
            INC     DPTR
            MOVX    A,@DPTR
            CJNE    A,#0FFH,GK_UP
            SETTLE
GK_DONE:    POP     ACC
            RET

; GET_NUM: decimal digits from the keys, echoed at the cursor, up to ENTER: R1:R0 = the
; number (at most 5 digits; above 65535 the low 16 bits), C = 0. ESC: C = 1, R1:R0 = 0.
R_GET_NUM:  PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     R0,#0
            MOV     R1,#0
            MOV     DPTR,#PAGE+V_COUNT
            CLR     A
            MOVX    @DPTR,A
GN_KEY:     SETB    F0
            ACALL   GET_KEY
            CJNE    A,#0DH,GN_ESC
            CLR     C
            SJMP    GN_DONE
GN_ESC:     CJNE    A,#1BH,GN_DIGIT
            MOV     R0,#0
            MOV     R1,#0
            SETB    C
GN_DONE:    POP     DPH
            POP     DPL
            POP     B
            RET
GN_DIGIT:   MOV     B,A             ; the key, for the echo
            CLR     C
            SUBB    A,#'0'
            JC      GN_KEY          ; A-D are no digits
            CJNE    A,#10,$+3
            JNC     GN_KEY
            MOV     DPH,A           ; the digit's value
            MOV     A,B
            PUSH    ACC
            MOV     A,DPH
            PUSH    ACC
            MOV     DPTR,#PAGE+V_COUNT
            MOVX    A,@DPTR
            CJNE    A,#5,$+3
            JNC     GN_FULL
            INC     A
            MOVX    @DPTR,A
            POP     DPH             ; the digit's value
            MOV     A,R0            ; R1:R0 = R1:R0 x 10 + the digit, in 16 bits
            MOV     B,#10
            MUL     AB
            ADD     A,DPH
            MOV     R0,A
            CLR     A
            ADDC    A,B
            MOV     DPL,A
            MOV     A,R1
            MOV     B,#10
            MUL     AB
            ADD     A,DPL
            MOV     R1,A
            POP     B               ; the key, echoed
            SETB    C
            ACALL   LCD_PUT
            SJMP    GN_KEY
GN_FULL:    POP     ACC
            POP     ACC
            SJMP    GN_KEY

;--------------------------------------------------------------------------------------------
; Arithmetic.

; MUL_2_2: R3:R2:R1:R0 = R1:R0 x R3:R2.
R_MUL_2_2:  PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     A,R0
            MOV     B,R2
            MUL     AB              ; a0 x b0
            MOV     DPL,A
            MOV     DPH,B
            MOV     A,R0
            MOV     B,R3
            MUL     AB              ; a0 x b1
            MOV     R0,DPL
            ADD     A,DPH
            MOV     DPH,A
            CLR     A
            ADDC    A,B
            MOV     DPL,A
            MOV     A,R1
            MOV     B,R2
            MUL     AB              ; a1 x b0
            ADD     A,DPH
            MOV     DPH,A
            MOV     A,B
            ADDC    A,DPL
            MOV     DPL,A
            CLR     A
            RLC     A
            MOV     R2,A            ; the carry into the top byte
            MOV     A,R1
            MOV     B,R3
            MUL     AB              ; a1 x b1
            ADD     A,DPL
            XCH     A,R2
            ADDC    A,B
            MOV     R3,A
            MOV     R1,DPH
            POP     DPH
            POP     DPL
            POP     B
            RET

; MUL_3_1: R3:R2:R1:R0 = R2:R1:R0 x A.
R_MUL_3_1:  PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     DPL,A
            MOV     B,A
            MOV     A,R0
            MUL     AB
            MOV     R0,A
            MOV     DPH,B
            MOV     A,R1
            MOV     B,DPL
            MUL     AB
            ADD     A,DPH
            MOV     R1,A
            CLR     A
            ADDC    A,B
            MOV     DPH,A
            MOV     A,R2
            MOV     B,DPL
            MUL     AB
            ADD     A,DPH
            MOV     R2,A
            CLR     A
            ADDC    A,B
            MOV     R3,A
            POP     DPH
            POP     DPL
            POP     B
            RET

; DIV_2_1: R1:R0 / A: R1:R0 the quotient, A the remainder, C = 0. A = 0: C = 1, nothing changed.
R_DIV_2_1:  JNZ     D21_GO
            SETB    C
            RET
D21_GO:     PUSH    B
            PUSH    DPL
            MOV     B,A
            CLR     A
            MOV     DPL,#16
            CLR     C
D21_LOOP:   XCH     A,R0            ; the quotient's bit in, the dividend's bit out
            RLC     A
            XCH     A,R0
            XCH     A,R1
            RLC     A
            XCH     A,R1
            RLC     A               ; into the remainder; C: its ninth bit
            JC      D21_SUB
            CJNE    A,B,$+3
            CPL     C               ; C = remainder >= divisor
            JNC     D21_NEXT
D21_SUB:    CLR     C
            SUBB    A,B
            SETB    C
D21_NEXT:   DJNZ    DPL,D21_LOOP
            XCH     A,R0
            RLC     A
            XCH     A,R0
            XCH     A,R1
            RLC     A
            XCH     A,R1
            POP     DPL
            POP     B
            CLR     C
            RET

; DIV_4_2: R3:R2:R1:R0 / R5:R4: R3:R2:R1:R0 the quotient, R5:R4 the remainder, C = 0.
; R5:R4 = 0: C = 1, nothing changed.
R_DIV_4_2:  MOV     A,R4
            ORL     A,R5
            JNZ     D42_GO
            SETB    C
            RET
D42_GO:     PUSH    B
            PUSH    DPL
            PUSH    DPH
            MOV     DPL,#0          ; DPH:DPL the remainder
            MOV     DPH,#0
            MOV     B,#32
            CLR     C
D42_LOOP:   ACALL   SHIFT_4
            MOV     A,DPL
            RLC     A
            MOV     DPL,A
            MOV     A,DPH
            RLC     A
            MOV     DPH,A
            JC      D42_SUB         ; a 17th bit: certainly not below the divisor
            MOV     A,DPL
            SUBB    A,R4
            MOV     A,DPH
            SUBB    A,R5
            CPL     C               ; C = remainder >= divisor
            JNC     D42_NEXT
D42_SUB:    CLR     C
            MOV     A,DPL
            SUBB    A,R4
            MOV     DPL,A
            MOV     A,DPH
            SUBB    A,R5
            MOV     DPH,A
            SETB    C
D42_NEXT:   DJNZ    B,D42_LOOP
            ACALL   SHIFT_4
            MOV     R4,DPL
            MOV     R5,DPH
            POP     DPH
            POP     DPL
            POP     B
            CLR     C
            RET

;--------------------------------------------------------------------------------------------
; The protocol, in the second range of the image.
            IF      MODEL_CHAR = 'P' || MODEL_CHAR = 'M'
            ORG     8800H
            ELSE
            ORG     9000H
            ENDIF

; Reset: the reset key or power-on. The RAM keeps the program.
INIT:       MOV     SP,#07H
            MOV     IE,#0
            MOV     IP,#0
            MOV     DPTR,#0FF40H    ; CSMOD: code from the RAM below 8000H, INT0 line up
            MOV     A,#MODE_RAM_CODE
            MOVX    @DPTR,A
            MOV     R7,#0           ; a run that the reset key ended leaves its traps behind
            LJMP    UNPLANT_ALL
INIT_SERIAL:
            MOV     TMOD,#20H       ; timer 1: 8-bit auto-reload, 57,600 baud with SMOD
            MOV     TH1,#0FFH
            MOV     TL1,#0FFH
            MOV     PCON,#80H
            MOV     SCON,#52H       ; mode 1, receiver on, the transmitter free (TI)
            SETB    TR1
COMMAND_LOOP:
            MOV     R0,#V_MODE
            MOV     A,#'C'
            MOVX    @R0,A
            MOV     R0,#V_RUN
            CLR     A
            MOVX    @R0,A
            MOV     R0,#V_PENDING
            MOVX    @R0,A

; Waits for a frame: its command byte as long as it takes, then the arguments that the
; command has in this mode and its check byte, each within 50 ms of the one before, into
; V_FRAME. A frame whose check fails is answered with 15H; a partial frame is dropped; the
; bytes of a command this mode does not know are dropped until the line is silent.
GET_FRAME:  JNB     RI,$
            MOV     A,SBUF
            CLR     RI
            MOV     R0,#V_FRAME
            MOVX    @R0,A
            MOV     R3,A            ; the sum
            MOV     R4,A            ; the command
            MOV     DPTR,#LOOP_COMMANDS
            MOV     R0,#V_MODE
            MOVX    A,@R0
            CJNE    A,#'M',GF_LOOK
            MOV     DPTR,#STEP_COMMANDS
GF_LOOK:    CLR     A               ; entries: command, bytes that follow, handler
            MOVC    A,@A+DPTR
            JZ      GF_UNKNOWN
            XRL     A,R4
            JZ      GF_FOUND
            INC     DPTR
            INC     DPTR
            INC     DPTR
            INC     DPTR
            SJMP    GF_LOOK
GF_UNKNOWN: RXT     GET_FRAME
            SJMP    GF_UNKNOWN
GF_FOUND:   MOV     A,#1
            MOVC    A,@A+DPTR
            MOV     R2,A
            MOV     R0,#V_FRAME
GF_NEXT:    RXT     GET_FRAME
            INC     R0
            MOVX    @R0,A
            ADD     A,R3
            MOV     R3,A
            DJNZ    R2,GF_NEXT
            MOV     A,R3
            JZ      GF_GOOD
            MOV     A,#NAK
            SEND
            SJMP    GET_FRAME
GF_GOOD:    MOV     A,#2
            MOVC    A,@A+DPTR
            MOV     R5,A
            MOV     A,#3
            MOVC    A,@A+DPTR
            MOV     DPL,A
            MOV     DPH,R5
            CLR     A
            JMP     @A+DPTR

; The check byte of the reply whose sum is in R3; then the next frame.
REPLY_END:  CLR     A
            CLR     C
            SUBB    A,R3
            SEND
            LJMP    GET_FRAME

; T, in either mode: 'C' or 'M'.
H_MODE:     MOV     R0,#V_MODE
            MOVX    A,@R0
            SEND
            LJMP    GET_FRAME

; Q in the command loop: nothing to leave.
H_ACK:      MOV     A,#ACK
            SEND
            LJMP    GET_FRAME

; V: the identification; its check byte leaves out its first byte.
H_VERSION:  MOV     DPTR,#IDENT
            CLR     A
            MOVC    A,@A+DPTR
            CPL     A
            INC     A
            MOV     R3,A
            MOV     R2,#24
HV_NEXT:    CLR     A
            MOVC    A,@A+DPTR
            INC     DPTR
            OUT
            DJNZ    R2,HV_NEXT
            LJMP    REPLY_END

; P: a block of the program into the RAM, each byte read back as soon as it is written, and
; acknowledged when every byte read back right and the check byte is good. The monitor's page
; and the EPROM are not written.
H_PUT:      MOV     R0,#V_FRAME+1
            MOVX    A,@R0
            MOV     R2,A            ; length, 0 for 256
            INC     R0
            MOVX    A,@R0
            MOV     DPL,A
            INC     R0
            MOVX    A,@R0
            MOV     DPH,A
            MOV     A,#ACK
            SEND
            MOV     R3,#0           ; the sum of the data frame
            MOV     R5,#0           ; the bits that read back wrong
PUT_NEXT:   RXT     GET_FRAME
            MOV     R1,A
            ADD     A,R3
            MOV     R3,A
            MOV     A,DPH
            CJNE    A,#7FH,$+3
            JNC     PUT_SKIP
            MOV     A,R1
            MOVX    @DPTR,A
            MOVX    A,@DPTR
            XRL     A,R1
            ORL     A,R5
            MOV     R5,A
PUT_SKIP:   INC     DPTR
            DJNZ    R2,PUT_NEXT
            RXT     GET_FRAME       ; the check byte
            ADD     A,R3
            ORL     A,R5
            JNZ     PUT_BAD
            MOV     A,#ACK
            SEND
            LJMP    GET_FRAME
PUT_BAD:    MOV     A,#NAK
            SEND
            LJMP    GET_FRAME

; M: LJMP STEP_INT0 into the program's INT0 vector, then the program starts at 0000H held
; before its first instruction: registers and internal RAM 0 as after a reset, SP 07H. The
; acknowledgement comes when all is ready.
H_START:    MOV     R7,#'M'
; R in the command loop: the same start, then the program goes on at full speed from 0000H,
; with the break frame b able to stop it as after R in step mode.
H_RUN_LOOP: MOV     DPTR,#0003H
            MOV     A,#02H
            MOVX    @DPTR,A
            INC     DPTR
            MOV     A,#>STEP_INT0
            MOVX    @DPTR,A
            INC     DPTR
            MOV     A,#<STEP_INT0
            MOVX    @DPTR,A
            MOV     A,R7
            MOV     B,A             ; M or R: B is not in the internal RAM cleared now
            CLEAR_IRAM
            MOV     R0,#V_B         ; R0-R7, B and DPTR parked as 0
HS_PARK:    MOVX    @R0,A
            DJNZ    R0,HS_PARK
            MOVX    @R0,A
            MOV     R0,#V_PENDING
            MOVX    @R0,A
            MOV     R0,#V_RUN
            MOVX    @R0,A
            MOV     SP,#07H         ; then what INT0 and the handler push: PC 0000H, ACC, PSW
            PUSH    ACC
            PUSH    ACC
            PUSH    ACC
            PUSH    ACC
            CLR     IT0             ; INT0 by its level, of high priority, and the serial
            MOV     IP,#11H         ; interrupt that stops a run too
            MOV     IE,#01H         ; EA comes on when the program goes on
            MOV     R0,#V_MODE
            MOV     A,#'M'
            MOVX    @R0,A
            MOV     A,#ACK          ; only now: the next frame finds the program held
            SEND
            MOV     A,B
            CJNE    A,#'M',HS_RUN
            LJMP    GET_FRAME
HS_RUN:     MOV     B,#0
            LJMP    RESUME_FREE

; R in the command loop.
H_RUN:      MOV     R7,#'R'
            SJMP    H_RUN_LOOP

;--------------------------------------------------------------------------------------------
; Step mode.

; INT0: one instruction of the program has run. While tracing, the program goes on at once
; unless it has reached a slot.
STEP_INT0:  PUSH    ACC
            PUSH    PSW
            MOV     A,R0
            MOV     R0,#V_REGS
            MOVX    @R0,A
            MOV     R0,#V_RUN
            MOVX    A,@R0
            JNZ     $+4
            AJMP    HOLD
            JNB     RI,TRACE_CHECK  ; while tracing, the break frame is looked for here
            MOV     A,SBUF
            CLR     RI
            CJNE    A,#'b',TRACE_CHECK
            MOV     R0,#V_RUN
            CLR     A
            MOVX    @R0,A
            SJMP    BREAK_IN
; The program's PC against the slots: DPL and B hold it, DPH counts, all three kept meanwhile.
TRACE_CHECK:
            MOV     R0,#V_B
            MOV     A,B
            MOVX    @R0,A
            MOV     R0,#V_DPL
            MOV     A,DPL
            MOVX    @R0,A
            INC     R0
            MOV     A,DPH
            MOVX    @R0,A
            MOV     A,SP
            ADD     A,#0FDH         ; SP - 3: the program's PC, low byte first
            MOV     R0,A
            MOV     DPL,@R0
            INC     R0
            MOV     B,@R0
            MOV     R0,#V_SLOTS
            MOVX    A,@R0
            INC     A
            MOV     DPH,A
            MOV     R0,#V_SLOT
TC_NEXT:    MOVX    A,@R0
            INC     R0
            CJNE    A,DPL,TC_OTHER
            MOVX    A,@R0
            CJNE    A,B,TC_OTHER
            MOV     R0,#V_RUN       ; arrived: the run ends here
            CLR     A
            MOVX    @R0,A
            MOV     R0,#V_PENDING
            MOV     A,#'A'
            MOVX    @R0,A
            SJMP    TC_BACK
TC_OTHER:   INC     R0
            DJNZ    DPH,TC_NEXT
TC_BACK:    MOV     R0,#V_DPH
            MOVX    A,@R0
            MOV     DPH,A
            DEC     R0
            MOVX    A,@R0
            MOV     DPL,A
            MOV     R0,#V_B
            MOVX    A,@R0
            MOV     B,A
            MOV     R0,#V_PENDING
            MOVX    A,@R0
            JNZ     HOLD
            MOV     R0,#V_REGS
            MOVX    A,@R0
            MOV     R0,A
            POP     PSW
            POP     ACC
            RETI

; The serial interrupt while the program runs free (R, or a run to an address in the RAM):
; the first byte of a break frame b holds the program. Any other byte is dropped.
SER_BREAK:  PUSH    ACC
            PUSH    PSW
            JNB     RI,SB_LEAVE
            MOV     A,SBUF
            CLR     RI
            CJNE    A,#'b',SB_LEAVE
            MOV     A,R0
            MOV     R0,#V_REGS
            MOVX    @R0,A
BREAK_IN:   MOV     R0,#V_PENDING
            MOV     A,#'b'
            MOVX    @R0,A
            SJMP    HOLD
SB_LEAVE:   CLR     TI
            POP     PSW
            POP     ACC
            RETI

; A trap: the program called here from a slot.
TRAP_HIT:   PUSH    ACC
            PUSH    PSW
            MOV     A,R0
            MOV     R0,#V_REGS
            MOVX    @R0,A
            MOV     R0,#V_PENDING
            MOV     A,#'B'
            MOVX    @R0,A

; The program is held: its registers parked (R0 already), then the reply it is owed, then
; frames until one lets it go on.
HOLD:       CLR     EA              ; nothing of the program runs while it is held
            JNB     ES,HOLD_PARK    ; after a free run: the line is polled again, and TI,
            CLR     ES              ; cleared for the run, says that it is free
            SETB    TI
HOLD_PARK:  MOV     R0,#V_REGS+1
            MOV     A,R1
            MOVX    @R0,A
            MOV     A,PSW
            ANL     A,#18H
            ADD     A,#2
            MOV     R1,A            ; R2 of the bank in the internal RAM
HP_NEXT:    INC     R0
            MOV     A,@R1
            MOVX    @R0,A
            INC     R1
            CJNE    R0,#V_REGS+7,HP_NEXT
            MOV     R0,#V_DPL
            MOV     A,DPL
            MOVX    @R0,A
            INC     R0
            MOV     A,DPH
            MOVX    @R0,A
            MOV     R0,#V_B
            MOV     A,B
            MOVX    @R0,A
            MOV     R0,#V_MODE
            MOV     A,#'M'
            MOVX    @R0,A
            MOV     R0,#V_PENDING
            MOVX    A,@R0
            JNZ     HOLD_OWED
            LJMP    GET_FRAME
HOLD_OWED:  MOV     R2,A
            CLR     A
            MOVX    @R0,A
            MOV     A,R2
            CJNE    A,#'s',HOLD_STOP
            MOV     R3,#0
            LJMP    STATE_REPLY
HOLD_STOP:  CJNE    A,#'b',HOLD_TRAP
            RXT     RESUME_FREE     ; the rest of the break frame: its check byte
            ADD     A,#'b'
            JZ      HOLD_STOPS
            LJMP    RESUME_FREE     ; damaged: the program goes on
HOLD_STOPS: MOV     R7,#1           ; a run to the slots ends here too
            SJMP    UNPLANT_ALL
HOLD_ACK:   MOV     A,#ACK
            SEND
            LJMP    GET_FRAME
HOLD_TRAP:  MOV     R7,#2
            CJNE    A,#'B',SLOT_REACHED
; Puts back what the traps cover, the last planted first; then goes on as R7 says: 0 the
; reset, 1 a stop, 2 a trap reached. Uses A, B, DPTR and R0-R2.
UNPLANT_ALL:
            MOV     R0,#V_GO
            MOVX    A,@R0
            CJNE    A,#BREAK_SET,UA_END
            CLR     A
            MOVX    @R0,A
            MOV     R0,#V_SLOTS
            MOVX    A,@R0
            MOV     R2,A
            RL      A
            ADD     A,#V_SLOT
            MOV     R0,A            ; the last slot
            MOV     A,R2
            MOV     B,#3
            MUL     AB
            ADD     A,#V_SAVED
            MOV     R1,A            ; what its trap covers
            INC     R2
UA_NEXT:    MOVX    A,@R0
            MOV     DPL,A
            INC     R0
            MOVX    A,@R0
            MOV     DPH,A
            CPL     A
            JZ      UA_SKIP         ; FFxxH: an empty slot
            MOVX    A,@R1
            MOVX    @DPTR,A
            INC     R1
            INC     DPTR
            MOVX    A,@R1
            MOVX    @DPTR,A
            INC     R1
            INC     DPTR
            MOVX    A,@R1
            MOVX    @DPTR,A
            DEC     R1
            DEC     R1
UA_SKIP:    DEC     R0
            DEC     R0
            DEC     R0
            DEC     R1
            DEC     R1
            DEC     R1
            DJNZ    R2,UA_NEXT
UA_END:     MOV     A,R7
            JNZ     $+5
            LJMP    INIT_SERIAL
            DJNZ    ACC,TRAP_BACK
            SJMP    HOLD_ACK
; The program stands at the trap, not behind its LCALL.
TRAP_BACK:  MOV     A,SP
            ADD     A,#0FDH
            MOV     R1,A
            MOV     A,@R1
            ADD     A,#0FDH
            MOV     @R1,A
            INC     R1
            MOV     A,@R1
            ADDC    A,#0FFH
            MOV     @R1,A
; The completion of a run: 06H at its target (slot 0), 30H + n at breakpoint n (slot n + 1).
SLOT_REACHED:
            MOV     A,SP
            ADD     A,#0FDH
            MOV     R1,A
            MOV     DPL,@R1
            INC     R1
            MOV     DPH,@R1
            MOV     R0,#V_SLOT
            MOV     R2,#0
SR_NEXT:    MOVX    A,@R0
            INC     R0
            CJNE    A,DPL,SR_OTHER
            MOVX    A,@R0
            CJNE    A,DPH,SR_OTHER
            MOV     A,R2
            JZ      SR_TARGET
            ADD     A,#2FH
            SJMP    SR_SEND
SR_OTHER:   INC     R0
            INC     R2
            CJNE    R2,#17,SR_NEXT
            SJMP    SR_TARGET
SR_TARGET:  MOV     A,#ACK
SR_SEND:    SEND
            LJMP    GET_FRAME

; d: a byte the debugger ignores, then the state as s reports it.
H_STATE:    MOV     R3,#0
            CLR     A
            OUT
; The program's PC, the three code bytes there and its PSW; then the check byte.
STATE_REPLY:
            MOV     A,SP
            ADD     A,#0FDH         ; SP - 3: the return address, low byte first
            MOV     R1,A
            MOV     A,@R1
            MOV     DPL,A
            OUT
            INC     R1
            MOV     A,@R1
            MOV     DPH,A
            OUT
            CLR     A
            MOVC    A,@A+DPTR
            OUT
            MOV     A,#1
            MOVC    A,@A+DPTR
            OUT
            MOV     A,#2
            MOVC    A,@A+DPTR
            OUT
            INC     R1              ; past ACC to PSW
            INC     R1
            MOV     A,@R1
            OUT
            LJMP    REPLY_END

; S: R0-R7, SP, DPL, DPH, PCON, TCON, TMOD, TL0, TH0, P1, P2, IE, P3, IP, PSW, ACC, B as the
; program sees them.
H_REGS:     MOV     R0,#V_SP
            MOV     A,SP
            ADD     A,#0FCH         ; below the handler's 4 bytes
            MOVX    @R0,A
            MOV     R0,#V_PCON
            MOV     A,PCON
            MOVX    @R0,A
            INC     R0
            MOV     A,TCON
            ANL     A,#0FDH         ; IE0: the monitor's INT0 line, not the program's
            MOVX    @R0,A
            INC     R0
            MOV     A,TMOD
            MOVX    @R0,A
            INC     R0
            MOV     A,TL0
            MOVX    @R0,A
            INC     R0
            MOV     A,TH0
            MOVX    @R0,A
            INC     R0
            MOV     A,P1
            MOVX    @R0,A
            INC     R0
            MOV     A,P2
            MOVX    @R0,A
            INC     R0
            MOV     A,IE
            ORL     A,#80H          ; EA, off only while the monitor holds the program
            MOVX    @R0,A
            INC     R0
            MOV     A,P3
            ORL     A,#04H          ; P3.2: the INT0 line, which the monitor holds low
            MOVX    @R0,A
            INC     R0
            MOV     A,IP
            MOVX    @R0,A
            INC     R0
            MOV     R1,SP
            MOV     A,@R1           ; PSW
            MOVX    @R0,A
            INC     R0
            DEC     R1
            MOV     A,@R1           ; ACC
            MOVX    @R0,A
            MOV     R3,#0
            MOV     R0,#V_REGS
HR_NEXT:    MOVX    A,@R0
            OUT
            INC     R0
            CJNE    R0,#V_B+1,HR_NEXT
            LJMP    REPLY_END

; I: internal RAM 00H-7FH as the program sees it: its parked registers in their bank.
H_RAM:      MOV     A,PSW
            ANL     A,#18H
            MOV     R4,A            ; the bank's first address
            MOV     R3,#0
            MOV     R1,#0
HI_NEXT:    MOV     A,R1
            CLR     C
            SUBB    A,R4
            JC      HI_RAM
            CJNE    A,#8,$+3
            JNC     HI_RAM
            MOV     R0,A            ; the register's place in the park
            MOVX    A,@R0
            SJMP    HI_PUT
HI_RAM:     MOV     A,@R1
HI_PUT:     OUT
            INC     R1
            CJNE    R1,#80H,HI_NEXT
            LJMP    REPLY_END

; s: one instruction, then the reply from the handler.
H_STEP:     MOV     R0,#V_PENDING
            MOV     A,#'s'
            MOVX    @R0,A
            AJMP    RESUME_STEP

; a: a run to the address, acknowledged at once; the breakpoints of B are forgotten.
H_RUNTO:    MOV     R0,#V_SLOTS
            CLR     A
            MOVX    @R0,A
            MOV     R7,A
            SJMP    GO_TARGET
; G: a run to the address (FFFFH: none) that stops at the breakpoints of B too; the mode byte
; 1 traces every instruction instead of planting traps.
H_GO:       MOV     R0,#V_FRAME+3
            MOVX    A,@R0
            MOV     R7,A
GO_TARGET:  MOV     A,#ACK
            SEND
            MOV     R0,#V_FRAME+1
            MOV     R1,#V_SLOT
            MOVX    A,@R0
            MOVX    @R1,A
            INC     R0
            INC     R1
            MOVX    A,@R0
            MOVX    @R1,A
            CJNE    A,#0FFH,$+5
            SJMP    GO_MODE         ; no target
            CJNE    A,#7FH,$+3
            JC      GO_MODE
            MOV     R7,#1           ; no trap can go from 7F00H up: traced
GO_MODE:    MOV     A,R7
            JZ      GO_TRAPS
            MOV     R0,#V_RUN
            MOV     A,#1
            MOVX    @R0,A
            AJMP    RESUME_STEP
; A trap at every slot in use: its 3 bytes kept, an LCALL TRAP_HIT put there.
GO_TRAPS:   MOV     R0,#V_SLOTS
            MOVX    A,@R0
            INC     A
            MOV     R2,A
            MOV     R0,#V_SLOT
            MOV     R1,#V_SAVED
GT_NEXT:    MOVX    A,@R0
            MOV     DPL,A
            INC     R0
            MOVX    A,@R0
            INC     R0
            MOV     DPH,A
            CPL     A
            JZ      GT_SKIP
            MOVX    A,@DPTR
            MOVX    @R1,A
            INC     R1
            MOV     A,#12H          ; LCALL TRAP_HIT
            MOVX    @DPTR,A
            INC     DPTR
            MOVX    A,@DPTR
            MOVX    @R1,A
            INC     R1
            MOV     A,#>TRAP_HIT
            MOVX    @DPTR,A
            INC     DPTR
            MOVX    A,@DPTR
            MOVX    @R1,A
            INC     R1
            MOV     A,#<TRAP_HIT
            MOVX    @DPTR,A
            SJMP    GT_ON
GT_SKIP:    INC     R1
            INC     R1
            INC     R1
GT_ON:      DJNZ    R2,GT_NEXT
            MOV     R0,#V_GO
            MOV     A,#BREAK_SET
            MOVX    @R0,A
            SJMP    RESUME_FREE

; R in step mode: the program goes on at full speed.
H_FREE:     MOV     A,#ACK
            SEND
            SJMP    RESUME_FREE

; Q in step mode: the program is left, the monitor back in its command loop. Two RETIs end
; whatever interrupt levels were in service.
H_QUIT:     MOV     A,#ACK
            SEND
            MOV     DPTR,#0FF40H
            MOV     A,#MODE_RAM_CODE
            MOVX    @DPTR,A
            MOV     IE,#0
            MOV     SP,#07H
            MOV     DPTR,#QUIT_AGAIN
            PUSH    DPL
            PUSH    DPH
            RETI
QUIT_AGAIN: MOV     DPTR,#COMMAND_LOOP
            PUSH    DPL
            PUSH    DPH
            RETI

; The program goes on: with the INT0 line held low for one instruction, or free.
RESUME_STEP:
            MOV     A,#MODE_RAM_CODE+MODE_STEP
            SJMP    RESUME
RESUME_FREE:
            JNB     TI,$            ; the acknowledgement is out: then TI would only call
            CLR     TI              ; the break handler
            MOV     DPTR,#0023H     ; LJMP SER_BREAK into the program's serial vector
            MOV     A,#02H
            MOVX    @DPTR,A
            INC     DPTR
            MOV     A,#>SER_BREAK
            MOVX    @DPTR,A
            INC     DPTR
            MOV     A,#<SER_BREAK
            MOVX    @DPTR,A
            SETB    ES
            MOV     A,#MODE_RAM_CODE
RESUME:     MOV     DPTR,#0FF40H
            MOVX    @DPTR,A
            MOV     R0,#V_B
            MOVX    A,@R0
            MOV     B,A
            MOV     R0,#V_DPH
            MOVX    A,@R0
            MOV     DPH,A
            DEC     R0
            MOVX    A,@R0
            MOV     DPL,A
            MOV     A,PSW
            ANL     A,#18H
            ADD     A,#7
            MOV     R1,A            ; R7 of the bank in the internal RAM
            MOV     R0,#V_REGS+7
RS_NEXT:    MOVX    A,@R0
            MOV     @R1,A
            DEC     R1
            DEC     R0
            CJNE    R0,#V_REGS+1,RS_NEXT
            MOVX    A,@R0
            MOV     R1,A
            DEC     R0
            MOVX    A,@R0
            MOV     R0,A
            POP     PSW
            POP     ACC
            SETB    EA              ; a write to IE: no interrupt before RETI, nor right after
            RETI

; K: what this monitor offers beyond the commands of its protocol: 1 (B, G, W, J and X), and
; the breakpoints a run takes.
H_EXTRAS:   MOV     R3,#0
            MOV     A,#1
            OUT
            MOV     A,#16
            OUT
            LJMP    REPLY_END

; B: the breakpoints of the next runs, up to 16 addresses, the list ending at the first FFxxH.
; One from 7F00H up refuses the list (15H) and leaves none.
H_BREAKS:   MOV     R0,#V_FRAME+1
            MOV     R1,#V_SLOT+2
            MOV     R2,#0
HB_NEXT:    MOVX    A,@R0
            MOV     R4,A
            INC     R0
            MOVX    A,@R0
            INC     R0
            CJNE    A,#0FFH,$+5
            SJMP    HB_END
            CJNE    A,#7FH,$+3
            JNC     HB_BAD
            XCH     A,R4
            MOVX    @R1,A
            INC     R1
            MOV     A,R4
            MOVX    @R1,A
            INC     R1
            INC     R2
            CJNE    R2,#16,HB_NEXT
HB_END:     MOV     A,#ACK
            SJMP    HB_COUNT
HB_BAD:     MOV     R2,#0
            MOV     A,#NAK
HB_COUNT:   MOV     R0,#V_SLOTS
            XCH     A,R2
            MOVX    @R0,A
            MOV     A,R2
            AJMP    W_SEND

; J: the program goes on from the address: its PC where the handler keeps it.
H_JUMP:     MOV     A,SP
            ADD     A,#0FDH
            MOV     R1,A
            MOV     R0,#V_FRAME+1
            MOVX    A,@R0
            MOV     @R1,A
            INC     R0
            INC     R1
            MOVX    A,@R0
            MOV     @R1,A
            AJMP    W_ACK

; W: a byte of internal RAM (address below 80H) or an SFR, written as the program sees it:
; R0-R7 of its bank, A, PSW, B and DPTR where the monitor keeps them. The monitor's 4 bytes
; above SP, and the serial port and timer 1 that carry the line, are refused (15H). SP moves
; the monitor's 4 bytes with it; IE keeps EA clear while the program is held.
H_WRITE:    MOV     R0,#V_FRAME+2
            MOVX    A,@R0
            MOV     R2,A            ; the value
            DEC     R0
            MOVX    A,@R0           ; the address
            MOV     R1,A
            JB      ACC.7,W_SFR
            CLR     C
            SUBB    A,SP
            ADD     A,#3
            CJNE    A,#4,$+3
            JC      W_BAD           ; from SP - 3 to SP: the monitor's
            MOV     A,PSW
            ANL     A,#18H
            XCH     A,R1            ; R1 = the bank
            CLR     C
            SUBB    A,R1
            CJNE    A,#8,$+3
            JNC     W_RAM
            MOV     R0,A            ; a register of the bank: its place in the park
            SJMP    W_PAGE
W_RAM:      ADD     A,R1
            MOV     R1,A
            MOV     A,R2
            MOV     @R1,A
W_ACK:      MOV     A,#ACK
W_SEND:     SEND
            LJMP    GET_FRAME
W_SFR:      MOV     DPTR,#W_TABLE
W_LOOK:     CLR     A
            MOVC    A,@A+DPTR
            JZ      W_PLAIN
            XRL     A,R1
            INC     DPTR
            JZ      W_KNOWN
            INC     DPTR
            SJMP    W_LOOK
W_KNOWN:    CLR     A
            MOVC    A,@A+DPTR
            MOV     DPTR,#W_BASE
            JMP     @A+DPTR
W_BASE:
W_BAD:      MOV     A,#NAK
            SJMP    W_SEND
W_ACC:      MOV     A,SP
            DEC     A
            SJMP    W_STACK
W_PSW:      MOV     A,SP
W_STACK:    MOV     R1,A
            MOV     A,R2
            MOV     @R1,A
            SJMP    W_ACK
W_B:        MOV     R0,#V_B
            SJMP    W_PAGE
W_DPL:      MOV     R0,#V_DPL
            SJMP    W_PAGE
W_DPH:      MOV     R0,#V_DPH
W_PAGE:     MOV     A,R2
            MOVX    @R0,A
            SJMP    W_ACK
W_SP:       MOV     A,R2
            CJNE    A,#7CH,$+3
            JNC     W_BAD           ; the monitor's 4 bytes must fit above it
            MOV     A,SP
            ADD     A,#0FDH
            MOV     R0,A
            MOV     A,@R0
            MOV     R4,A
            INC     R0
            MOV     A,@R0
            MOV     R5,A
            INC     R0
            MOV     A,@R0
            MOV     R6,A
            INC     R0
            MOV     A,@R0
            MOV     R7,A
            MOV     A,R2
            MOV     R0,A
            INC     R0
            MOV     A,R4
            MOV     @R0,A
            INC     R0
            MOV     A,R5
            MOV     @R0,A
            INC     R0
            MOV     A,R6
            MOV     @R0,A
            INC     R0
            MOV     A,R7
            MOV     @R0,A
            MOV     SP,R0
            SJMP    W_ACK
; Any other SFR through MOV direct,A / LJMP W_ACK put into the monitor's page, whose code
; comes from the RAM; the bits that the monitor lives by kept as it needs them.
W_PLAIN:    MOV     DPTR,#W_MASKS
WM_LOOK:    CLR     A
            MOVC    A,@A+DPTR
            JZ      WM_DONE
            XRL     A,R1
            INC     DPTR
            JZ      WM_FOUND
            INC     DPTR
            INC     DPTR
            SJMP    WM_LOOK
WM_FOUND:   CLR     A
            MOVC    A,@A+DPTR
            ANL     A,R2
            MOV     R2,A
            MOV     A,#1
            MOVC    A,@A+DPTR
            ORL     A,R2
            MOV     R2,A
WM_DONE:    MOV     R0,#V_TRAMP
            MOV     A,#0F5H
            MOVX    @R0,A
            INC     R0
            MOV     A,R1
            MOVX    @R0,A
            INC     R0
            MOV     A,#02H
            MOVX    @R0,A
            INC     R0
            MOV     A,#>W_ACK
            MOVX    @R0,A
            INC     R0
            MOV     A,#<W_ACK
            MOVX    @R0,A
            MOV     A,R2
            LJMP    PAGE+V_TRAMP
; The SFRs that are no plain write: the address, the handler's offset from W_BASE.
W_TABLE:    DB      0E0H,W_ACC-W_BASE,0D0H,W_PSW-W_BASE,0F0H,W_B-W_BASE
            DB      82H,W_DPL-W_BASE,83H,W_DPH-W_BASE,81H,W_SP-W_BASE
            DB      98H,0,99H,0,8BH,0,8DH,0,0
; The SFRs with bits of the monitor's: the address, what is kept of the value, what is set.
; IE: EA off while held, EX0 on; IP: PX0 and PS; TCON: INT0 by its level, timer 1 on; TMOD:
; timer 1 as the line's clock; PCON: SMOD; P3: RXD, TXD and INT0 free.
W_MASKS:    DB      0A8H,7FH,01H,0B8H,0FFH,11H,88H,0FEH,40H,89H,0FH,20H
            DB      87H,0FFH,80H,0B0H,0FFH,07H,0

; X: external data as MOVX reads it: the address, then the count (0 for 256).
H_XREAD:    MOV     R0,#V_FRAME+1
            MOVX    A,@R0
            MOV     DPL,A
            INC     R0
            MOVX    A,@R0
            MOV     DPH,A
            INC     R0
            MOVX    A,@R0
            MOV     R2,A
            MOV     R3,#0
HX_NEXT:    MOVX    A,@DPTR
            OUT
            INC     DPTR
            DJNZ    R2,HX_NEXT
            LJMP    REPLY_END

; The commands of each mode: the command, the bytes that follow it (arguments and the check
; byte), and the handler.
LOOP_COMMANDS:
            DB      'P',4,>H_PUT,<H_PUT
            DB      'T',1,>H_MODE,<H_MODE
            DB      'Q',1,>H_ACK,<H_ACK
            DB      'V',1,>H_VERSION,<H_VERSION
            DB      'M',1,>H_START,<H_START
            DB      'R',1,>H_RUN,<H_RUN
            DB      0
STEP_COMMANDS:
            DB      'T',1,>H_MODE,<H_MODE
            DB      's',1,>H_STEP,<H_STEP
            DB      'S',1,>H_REGS,<H_REGS
            DB      'I',1,>H_RAM,<H_RAM
            DB      'd',1,>H_STATE,<H_STATE
            DB      'a',3,>H_RUNTO,<H_RUNTO
            DB      'R',1,>H_FREE,<H_FREE
            DB      'Q',1,>H_QUIT,<H_QUIT
            DB      'b',1,>H_ACK,<H_ACK
            DB      'K',1,>H_EXTRAS,<H_EXTRAS
            DB      'B',33,>H_BREAKS,<H_BREAKS
            DB      'G',4,>H_GO,<H_GO
            DB      'W',3,>H_WRITE,<H_WRITE
            DB      'J',3,>H_JUMP,<H_JUMP
            DB      'X',4,>H_XREAD,<H_XREAD
            DB      0

            END
