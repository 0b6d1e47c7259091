; voltmeter.asm - measures the voltage of knob 0 five times a second and shows it on line 2 of
; the LCD in volts: 1.28 V for a reading of 128 (10 mV a step).
;
; A write to CSMX chooses the channel, a write to CSAD starts a conversion; 100 us later the
; converter pulls INT1 (P3.3) low until the result is read from CSAD.

CHANNEL     EQU     0FF00H+CSMX
CONVERTER   EQU     0FF00H+CSAD

            ORG     0
            LJMP    START

            ORG     0100H
START:      MOV     SP,#5FH
            LCALL   LCD_INIT
            MOV     DPTR,#TITLE
            LCALL   WRITE_TEXT
            MOV     DPTR,#CHANNEL
            MOV     A,#0
            MOVX    @DPTR,A         ; channel 0: knob 0
MEASURE:    MOV     DPTR,#CONVERTER
            MOVX    @DPTR,A         ; any value starts a conversion
WAIT:       JB      P3.3,WAIT       ; until INT1 goes low: the result is there
            MOVX    A,@DPTR         ; the reading, 0-255
            LCALL   HEX_BCD         ; B = the volts, A = the hundredths as BCD
            MOV     R2,A
            MOV     A,#0C0H         ; line 2
            LCALL   WRITE_INSTR
            MOV     A,B
            ADD     A,#'0'
            LCALL   WRITE_DATA
            MOV     A,#'.'
            LCALL   WRITE_DATA
            MOV     A,R2
            LCALL   WRITE_HEX       ; BCD digits print as they are
            MOV     DPTR,#VOLTS
            LCALL   WRITE_TEXT
            MOV     A,#2
            LCALL   DELAY_100MS
            SJMP    MEASURE

TITLE:      DB      'VOLTMETER',0
VOLTS:      DB      ' V',0

            END
