; An instruction mix for the core's speed: arithmetic, logic, moves in every addressing
; mode, bit operations, a call and a table read per turn; 800,000 turns, then DONE.
; The benchmark puts "TIMERS EQU 0" or "TIMERS EQU 1" in front: with 1, timers 0 and 1 run
; all the while and their interrupts are taken, timer 1's every 256 machine cycles.
        LJMP START
        IF TIMERS
        ORG 000BH
        LJMP T0INT
        ORG 001BH
        LJMP T1INT
        ENDIF
        ORG 0100H
START:  MOV SP,#60H
        MOV R0,#30H             ; the RAM the mix and the handlers count in starts at 0
CLEAR:  MOV @R0,#0
        INC R0
        CJNE R0,#40H,CLEAR
        IF TIMERS
        MOV TMOD,#21H           ; timer 1 8-bit auto-reload, timer 0 16-bit
        MOV TH1,#0
        MOV TL1,#0
        MOV TH0,#0FCH           ; timer 0 every 1024 cycles, reloaded by its handler
        MOV TL0,#0
        MOV IE,#8AH             ; EA, ET1, ET0
        SETB TR0
        SETB TR1
        ENDIF
        MOV DPTR,#TABLE
        MOV R4,#20
TOP:    MOV R5,#160
OUTER:  MOV R6,#250
INNER:  MOV A,R6
        ADD A,#17
        ADDC A,30H
        MOV 30H,A
        MOV R0,#40H
        MOV @R0,A
        XRL A,@R0
        ORL A,#55H
        ANL A,R6
        RL A
        SWAP A
        CPL C
        MOV 20H.1,C
        JNB 20H.1,SKIP
        INC 31H
SKIP:   ACALL SUB
        MOV A,R6
        ANL A,#3
        MOVC A,@A+DPTR
        MOV B,A
        MUL AB
        PUSH ACC
        POP 32H
        CJNE A,#99H,NEXT
NEXT:   DJNZ R6,INNER
        DJNZ R5,OUTER
        DJNZ R4,TOP
        CLR EA
DONE:   SJMP DONE
SUB:    INC R7
        MOV A,R7
        DA A
        RET
TABLE:  DB 1,2,3,4
        IF TIMERS
T0INT:  MOV TH0,#0FCH
        INC 33H                 ; the interrupts taken, for checking against the other run
        RETI
T1INT:  DJNZ 34H,T1DONE         ; counted down, 256 to a wrap of 35H
        INC 35H
T1DONE: RETI
        ENDIF
