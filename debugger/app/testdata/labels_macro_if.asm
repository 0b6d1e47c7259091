; The source pane's test program: labels, a macro, conditional assembly, a loop and a call
; of a monitor routine. labels_macro_if.lst and .hex are tarnikasm's output for it.
COUNT   EQU     3
TWICE   MACRO   REG
        INC     REG
        INC     REG
        ENDM
        LJMP    START
        ORG     0100H
START:  MOV     R7,#COUNT       ; the loop's count
        IF      COUNT > 2
        MOV     A,#1
        ELSE
        MOV     A,#2
        ENDIF
LOOP:   TWICE   A
        MOV     30H,A
        DJNZ    R7,LOOP
        MOV     A,#1
        LCALL   DELAY_MS
FOREVER:
        SJMP    FOREVER
        END
