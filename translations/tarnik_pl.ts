<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL" sourcelanguage="en">
<context>
    <name>BoardPanel</name>
    <message>
        <source>Tarnik board - %1</source>
        <translation>Płytka Tarnik - %1</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Pokrętło %1</translation>
    </message>
    <message>
        <source>7-segment</source>
        <translation>7-segmentowy</translation>
    </message>
    <message>
        <source>7-segment display (CSDS, CSDB)</source>
        <translation>Wyświetlacz 7-segmentowy (CSDS, CSDB)</translation>
    </message>
    <message>
        <source>8255 (CS55A-CS55D) and the stepper motor on PC0-PC3</source>
        <translation>8255 (CS55A-CS55D) i silnik krokowy na PC0-PC3</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Oscyloskop</translation>
    </message>
    <message>
        <source>Scope on the D/A converter (CSDA)</source>
        <translation>Oscyloskop na wyjściu przetwornika C/A (CSDA)</translation>
    </message>
    <message>
        <source>Time base</source>
        <translation>Podstawa czasu</translation>
    </message>
    <message>
        <source>Voltage scale</source>
        <translation>Skala napięcia</translation>
    </message>
    <message>
        <source>Knobs</source>
        <translation>Pokrętła</translation>
    </message>
    <message>
        <source>A/D converter (CSAD, CSMX): the knobs of channels 0-6</source>
        <translation>Przetwornik A/C (CSAD, CSMX): pokrętła kanałów 0-6</translation>
    </message>
</context>
<context>
    <name>MotorWidget</name>
    <message>
        <source>Stepper motor</source>
        <translation>Silnik krokowy</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 stopni</translation>
    </message>
</context>
<context>
    <name>PinPanel</name>
    <message>
        <source>Port %1</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>Port %1 pins</source>
        <translation>Wyprowadzenia portu %1</translation>
    </message>
    <message>
        <source>Switch %1</source>
        <translation>Przełącznik %1</translation>
    </message>
    <message>
        <source>The switch on %1: it sets the pin while the pin is an input (up: 1, down: 0)</source>
        <translation>Przełącznik na %1: ustawia wyprowadzenie, gdy jest ono wejściem (w górę: 1, w dół: 0)</translation>
    </message>
</context>
<context>
    <name>ScopeWidget</name>
    <message>
        <source>Scope</source>
        <translation>Oscyloskop</translation>
    </message>
</context>
<context>
    <name>SegmentDisplayWidget</name>
    <message>
        <source>7-segment display</source>
        <translation>Wyświetlacz 7-segmentowy</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About Tarnik</source>
        <translation>O programie Tarnik</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TBreakpointsWin</name>
    <message>
        <source>Breakpoints</source>
        <translation>Pułapki</translation>
    </message>
    <message>
        <source>A breakpoint stops Run, Next line and Run to cursor. Set one with a click in the margin of the Program or Source pane, or with F2.</source>
        <translation>Pułapka zatrzymuje Uruchom, Następną linię i Uruchom do kursora. Ustawia się ją kliknięciem na marginesie okna Program lub Źródło albo klawiszem F2.</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Usuń</translation>
    </message>
    <message>
        <source>Delete &amp;all</source>
        <translation>Usuń &amp;wszystkie</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>  line %1  %2</source>
        <translation>  wiersz %1  %2</translation>
    </message>
</context>
<context>
    <name>TExternalRamWin</name>
    <message>
        <source>External RAM</source>
        <translation>Zewnętrzna pamięć RAM</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Czytaj</translation>
    </message>
    <message>
        <source>the I/O page too (FF00H-FFFFH: reading a chip may change it)</source>
        <translation>także strona wejścia-wyjścia (FF00H-FFFFH: odczyt układu może go zmienić)</translation>
    </message>
    <message>
        <source>%1 bytes from %2H</source>
        <translation>%1 bajtów od %2H</translation>
    </message>
</context>
<context>
    <name>THelpWin</name>
    <message>
        <source>Help         </source>
        <translation>Pomoc         </translation>
    </message>
</context>
<context>
    <name>TMainWin</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Plik</translation>
    </message>
    <message>
        <source>&amp;Run    </source>
        <translation>&amp;Uruchamianie    </translation>
    </message>
    <message>
        <source>Tarnik &amp;board</source>
        <translation>&amp;Płytka Tarnik</translation>
    </message>
    <message>
        <source>The simulated board: its display, keys and LEDs</source>
        <translation>Symulowana płytka: jej wyświetlacz, klawisze i diody</translation>
    </message>
    <message>
        <source>&amp;External RAM</source>
        <translation>&amp;Zewnętrzna pamięć RAM</translation>
    </message>
    <message>
        <source>External data as MOVX reads it</source>
        <translation>Zewnętrzna pamięć danych tak, jak czyta ją MOVX</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Widok</translation>
    </message>
    <message>
        <source>H&amp;elp </source>
        <translation>Pomo&amp;c </translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Płytka</translation>
    </message>
    <message>
        <source>Board I/O</source>
        <translation>Wejścia i wyjścia płytki</translation>
    </message>
    <message>
        <source>&amp;Default layout</source>
        <translation>&amp;Układ domyślny</translation>
    </message>
    <message>
        <source>The board's docks where they first were</source>
        <translation>Doki płytki tam, gdzie były na początku</translation>
    </message>
    <message>
        <source> Program </source>
        <translation> Program </translation>
    </message>
    <message>
        <source> Stack</source>
        <translation> Stos</translation>
    </message>
    <message>
        <source> Source </source>
        <translation> Źródło </translation>
    </message>
    <message>
        <source>Double-click to change %1</source>
        <translation>Kliknij dwukrotnie, by zmienić %1</translation>
    </message>
    <message>
        <source>Stopwatch: simulated board only</source>
        <translation>Stoper: tylko na symulowanej płytce</translation>
    </message>
    <message>
        <source>The program's own machine cycles at 11.0592 MHz since it was loaded, and since it last stopped (the monitor's work between steps is not counted). Click to start again from 0.</source>
        <translation>Cykle maszynowe samego programu przy 11,0592 MHz od załadowania i od ostatniego zatrzymania (praca monitora między krokami się nie liczy). Kliknij, by liczyć od nowa od 0.</translation>
    </message>
    <message>
        <source> Source: %1 </source>
        <translation> Źródło: %1 </translation>
    </message>
    <message>
        <source> Program (live) </source>
        <translation> Program (na żywo) </translation>
    </message>
    <message>
        <source>Reset the board and load again</source>
        <translation>Zresetuj płytkę i załaduj ponownie</translation>
    </message>
    <message>
        <source>Hex Files (*.hex)</source>
        <translation>Pliki hex (*.hex)</translation>
    </message>
    <message>
        <source>All Files (*.*)</source>
        <translation>Wszystkie pliki (*.*)</translation>
    </message>
</context>
<context>
    <name>TarnikAsmWindow</name>
    <message>
        <source>Source files (*.asm)</source>
        <translation>Pliki źródłowe (*.asm)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Wszystkie pliki (*.*)</translation>
    </message>
</context>
<context>
    <name>TimelineStrip</name>
    <message>
        <source>Timeline</source>
        <translation>Oś czasu</translation>
    </message>
</context>
<context>
    <name>page</name>
    <message>
        <source>%1: the monitor's routine at %2</source>
        <translation>%1: podprogram monitora pod adresem %2</translation>
    </message>
    <message>
        <source>FF00H-FFFFH: reading the LCD's data or the A/D converter changes them</source>
        <translation>FF00H-FFFFH: odczyt danych LCD lub przetwornika A/C zmienia je</translation>
    </message>
    <message>
        <source>Run the exercise's tests on your program</source>
        <translation>Uruchom testy zadania na twoim programie</translation>
    </message>
    <message>
        <source>Run to the editor's line</source>
        <translation>Wykonuj do wiersza w edytorze</translation>
    </message>
    <message>
        <source>Step over the monitor's routines</source>
        <translation>Krok ponad podprogramami monitora</translation>
    </message>
    <message>
        <source>The assembler's language</source>
        <translation>Język asemblera</translation>
    </message>
    <message>
        <source>The board's port is gone: the cable came out or the board lost power. Connect board connects it again; Simulated board goes back to the simulated one.</source>
        <translation>Port płytki zniknął: kabel wypadł albo płytka straciła zasilanie. Połącz płytkę łączy ją ponownie; Płytka symulowana wraca do płytki symulowanej.</translation>
    </message>
    <message>
        <source>The board's reset key</source>
        <translation>Klawisz reset płytki</translation>
    </message>
    <message>
        <source>The monitor's routines</source>
        <translation>Podprogramy monitora</translation>
    </message>
    <message>
        <source>The program's own machine cycles at 11.0592 MHz since it was loaded, and since it last stopped. Click to start again from 0.</source>
        <translation>Cykle maszynowe samego programu przy 11,0592 MHz od załadowania i od ostatniego zatrzymania. Kliknij, by liczyć od nowa od 0.</translation>
    </message>
    <message>
        <source>Your work is not being saved: the browser's storage for this page is full. Save .asm downloads the file; deleting programs you no longer need makes room.</source>
        <translation>Twoja praca nie jest zapisywana: pamięć przeglądarki dla tej strony jest pełna. Zapisz .asm pobiera plik; usunięcie niepotrzebnych programów zwalnia miejsce.</translation>
    </message>
    <message>
        <source>     given: %1</source>
        <translation>     dane: %1</translation>
    </message>
    <message>
        <source>     shows: %1</source>
        <translation>     pokazuje: %1</translation>
    </message>
    <message>
        <source>  line %1  %2</source>
        <translation>  wiersz %1  %2</translation>
    </message>
    <message>
        <source>%1 could not be assembled (%2); it is open as plain text.</source>
        <translation>Nie udało się zasemblować %1 (%2); jest otwarty jako zwykły tekst.</translation>
    </message>
    <message>
        <source>%1 is kept as you type: nothing to save. Ctrl+Shift+S downloads it.</source>
        <translation>%1 jest zachowywany na bieżąco: nie trzeba zapisywać. Ctrl+Shift+S go pobiera.</translation>
    </message>
    <message>
        <source>%1 is open as plain text: the assembler failed on it.</source>
        <translation>%1 jest otwarty jako zwykły tekst: asembler zawiódł na nim.</translation>
    </message>
    <message>
        <source>%1 point</source>
        <translation>%1 pkt</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 pkt</translation>
    </message>
    <message>
        <source>%1 was deleted in another tab.</source>
        <translation>%1 został usunięty w innej karcie.</translation>
    </message>
    <message>
        <source>%1: a program from a shared link, kept as a new file.</source>
        <translation>%1: program z udostępnionego łącza, zachowany jako nowy plik.</translation>
    </message>
    <message>
        <source>7-segment display</source>
        <translation>Wyświetlacz 7-segmentowy</translation>
    </message>
    <message>
        <source>7-segment display: "%1"</source>
        <translation>Wyświetlacz 7-segmentowy: "%1"</translation>
    </message>
    <message>
        <source>8051 RAM</source>
        <translation>RAM 8051</translation>
    </message>
    <message>
        <source>A file needs a name.</source>
        <translation>Plik musi mieć nazwę.</translation>
    </message>
    <message>
        <source>A link that carries %1; it is copied where the browser allows:

%2</source>
        <translation>Łącze, które niesie %1; jest skopiowane, jeśli przeglądarka pozwala:

%2</translation>
    </message>
    <message>
        <source>A name has at most %1 characters.</source>
        <translation>Nazwa ma najwyżej %1 znaków.</translation>
    </message>
    <message>
        <source>A name holds letters, digits, _ . and - only, not %1.</source>
        <translation>Nazwa zawiera tylko litery, cyfry, _ . i -, a nie %1.</translation>
    </message>
    <message>
        <source>A new version is ready — reload</source>
        <translation>Nowa wersja jest gotowa — przeładuj</translation>
    </message>
    <message>
        <source>A real board connects from Chrome, Edge or Opera on a computer, which have Web Serial; the simulated board works in every browser.</source>
        <translation>Prawdziwą płytkę łączy się z Chrome, Edge lub Opery na komputerze, które mają Web Serial; płytka symulowana działa w każdej przeglądarce.</translation>
    </message>
    <message>
        <source>An exercise that checks your program</source>
        <translation>Zadanie, które sprawdza twój program</translation>
    </message>
    <message>
        <source>Assemble (Ctrl+Enter), then Step (Ctrl+F7) or Run (F9)</source>
        <translation>Asembluj (Ctrl+Enter), potem Krok (Ctrl+F7) lub Uruchom (F9)</translation>
    </message>
    <message>
        <source>Assemble the program</source>
        <translation>Asembluj program</translation>
    </message>
    <message>
        <source>Assemble</source>
        <translation>Asembluj</translation>
    </message>
    <message>
        <source>Assembled: no errors. Step (Ctrl+F7) or Run (F9) loads it.</source>
        <translation>Zasemblowano: bez błędów. Krok (Ctrl+F7) lub Uruchom (F9) go ładuje.</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Wstecz</translation>
    </message>
    <message>
        <source>Board parts</source>
        <translation>Części płytki</translation>
    </message>
    <message>
        <source>Board reset</source>
        <translation>Reset płytki</translation>
    </message>
    <message>
        <source>Board</source>
        <translation>Płytka</translation>
    </message>
    <message>
        <source>Breakpoint (disabled)</source>
        <translation>Pułapka (wyłączona)</translation>
    </message>
    <message>
        <source>Breakpoint at %1H enabled</source>
        <translation>Pułapka pod adresem %1H włączona</translation>
    </message>
    <message>
        <source>Breakpoint</source>
        <translation>Pułapka</translation>
    </message>
    <message>
        <source>Breakpoints</source>
        <translation>Pułapki</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Sprawdź</translation>
    </message>
    <message>
        <source>Connect board</source>
        <translation>Połącz płytkę</translation>
    </message>
    <message>
        <source>Converters</source>
        <translation>Przetworniki</translation>
    </message>
    <message>
        <source>Debug the board on your desk through a serial port (USB)</source>
        <translation>Śledź płytkę na twoim biurku przez port szeregowy (USB)</translation>
    </message>
    <message>
        <source>Debugger</source>
        <translation>Debugger</translation>
    </message>
    <message>
        <source>Delete %1? It cannot be brought back.</source>
        <translation>Usunąć %1? Nie da się go przywrócić.</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>Usuń wszystkie</translation>
    </message>
    <message>
        <source>Delete the breakpoint at %1H</source>
        <translation>Usuń pułapkę pod adresem %1H</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Usuń</translation>
    </message>
    <message>
        <source>Double-click, or Enter, to change %1</source>
        <translation>Kliknij dwukrotnie lub naciśnij Enter, by zmienić %1</translation>
    </message>
    <message>
        <source>Download the file (Ctrl+Shift+S)</source>
        <translation>Pobierz plik (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <source>Edit here</source>
        <translation>Edytuj tutaj</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Examples</source>
        <translation>Przykłady</translation>
    </message>
    <message>
        <source>Examples…</source>
        <translation>Przykłady…</translation>
    </message>
    <message>
        <source>Exercises</source>
        <translation>Zadania</translation>
    </message>
    <message>
        <source>Exercises…</source>
        <translation>Zadania…</translation>
    </message>
    <message>
        <source>External RAM address</source>
        <translation>Adres zewnętrznej pamięci RAM</translation>
    </message>
    <message>
        <source>External RAM bytes</source>
        <translation>Bajty zewnętrznej pamięci RAM</translation>
    </message>
    <message>
        <source>External RAM</source>
        <translation>Zewnętrzna pamięć RAM</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Pliki</translation>
    </message>
    <message>
        <source>From a file…</source>
        <translation>Z pliku…</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Od</translation>
    </message>
    <message>
        <source>Getting started</source>
        <translation>Pierwsze kroki</translation>
    </message>
    <message>
        <source>Guides</source>
        <translation>Przewodniki</translation>
    </message>
    <message>
        <source>Internal RAM</source>
        <translation>Wewnętrzna pamięć RAM</translation>
    </message>
    <message>
        <source>Key %1</source>
        <translation>Klawisz %1</translation>
    </message>
    <message>
        <source>Keys</source>
        <translation>Klawisze</translation>
    </message>
    <message>
        <source>Knob %1</source>
        <translation>Pokrętło %1</translation>
    </message>
    <message>
        <source>LCD</source>
        <translation>LCD</translation>
    </message>
    <message>
        <source>LCD: %1</source>
        <translation>LCD: %1</translation>
    </message>
    <message>
        <source>LED P1.%1 off</source>
        <translation>Dioda P1.%1 zgaszona</translation>
    </message>
    <message>
        <source>LED P1.%1 on</source>
        <translation>Dioda P1.%1 świeci</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Język</translation>
    </message>
    <message>
        <source>Line %1</source>
        <translation>Wiersz %1</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Wiersz %1: %2</translation>
    </message>
    <message>
        <source>Listing</source>
        <translation>Listing</translation>
    </message>
    <message>
        <source>Load the program again and start over</source>
        <translation>Załaduj program ponownie i zacznij od początku</translation>
    </message>
    <message>
        <source>Looking for the board on %1…</source>
        <translation>Szukam płytki na %1…</translation>
    </message>
    <message>
        <source>Name of the new program:</source>
        <translation>Nazwa nowego programu:</translation>
    </message>
    <message>
        <source>New file</source>
        <translation>Nowy plik</translation>
    </message>
    <message>
        <source>New name of %1:</source>
        <translation>Nowa nazwa dla %1:</translation>
    </message>
    <message>
        <source>New value of %1</source>
        <translation>Nowa wartość %1</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Next line</source>
        <translation>Następna linia</translation>
    </message>
    <message>
        <source>No breakpoints. Click left of a line number in the editor, or press F2 on a line.</source>
        <translation>Brak pułapek. Kliknij na lewo od numeru wiersza w edytorze albo naciśnij F2 w wierszu.</translation>
    </message>
    <message>
        <source>No exercise is open: Exercises… lists those that come with Tarnik, and opens a file your teacher gives (.toml).</source>
        <translation>Żadne zadanie nie jest otwarte: Zadania… wypisuje te, które przychodzą z programem Tarnik, i otwiera plik od twojego nauczyciela (.toml).</translation>
    </message>
    <message>
        <source>No port was chosen.</source>
        <translation>Nie wybrano portu.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Open an exercise first: Exercises…</source>
        <translation>Najpierw otwórz zadanie: Zadania…</translation>
    </message>
    <message>
        <source>Open…</source>
        <translation>Otwórz…</translation>
    </message>
    <message>
        <source>Over Tarnik</source>
        <translation>Ponad Tarnik</translation>
    </message>
    <message>
        <source>Over</source>
        <translation>Ponad</translation>
    </message>
    <message>
        <source>P%1%2 %3, an input</source>
        <translation>P%1%2 %3, wejście</translation>
    </message>
    <message>
        <source>P%1%2 %3, an output</source>
        <translation>P%1%2 %3, wyjście</translation>
    </message>
    <message>
        <source>Press Check to run these tests on your program.</source>
        <translation>Naciśnij Sprawdź, by uruchomić te testy na twoim programie.</translation>
    </message>
    <message>
        <source>Program lines</source>
        <translation>Wiersze programu</translation>
    </message>
    <message>
        <source>Program text</source>
        <translation>Tekst programu</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>RAM</source>
        <translation>RAM</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>Czytaj</translation>
    </message>
    <message>
        <source>Reload the page once, then Connect board: the browser reaches a serial port only from a page set up for it, which a reload makes this one.</source>
        <translation>Przeładuj stronę raz, potem Połącz płytkę: przeglądarka sięga do portu szeregowego tylko ze strony do tego przygotowanej, a przeładowanie czyni nią tę stronę.</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Zmień nazwę</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>Reset the board and load again</source>
        <translation>Zresetuj płytkę i załaduj ponownie</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Run back to the last breakpoint before, or to where the recording starts</source>
        <translation>Wstecz do ostatniej wcześniejszej pułapki albo do początku nagrania</translation>
    </message>
    <message>
        <source>Run back</source>
        <translation>Uruchom wstecz</translation>
    </message>
    <message>
        <source>Run freely</source>
        <translation>Uruchom swobodnie</translation>
    </message>
    <message>
        <source>Run to cursor</source>
        <translation>Uruchom do kursora</translation>
    </message>
    <message>
        <source>Run to the next line</source>
        <translation>Wykonuj do następnego wiersza</translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Uruchom</translation>
    </message>
    <message>
        <source>Save .asm</source>
        <translation>Zapisz .asm</translation>
    </message>
    <message>
        <source>Save .hex</source>
        <translation>Zapisz .hex</translation>
    </message>
    <message>
        <source>Save .lst</source>
        <translation>Zapisz .lst</translation>
    </message>
    <message>
        <source>Scope</source>
        <translation>Oscyloskop</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Udostępnij</translation>
    </message>
    <message>
        <source>Simulated board</source>
        <translation>Płytka symulowana</translation>
    </message>
    <message>
        <source>Something failed: %1. Your file is kept; reload the page if it does not answer.</source>
        <translation>Coś zawiodło: %1. Twój plik jest zachowany; przeładuj stronę, jeśli nie odpowiada.</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Źródło</translation>
    </message>
    <message>
        <source>Stack bytes</source>
        <translation>Bajty stosu</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation>Stos</translation>
    </message>
    <message>
        <source>Step back</source>
        <translation>Krok wstecz</translation>
    </message>
    <message>
        <source>Step back: the whole board as it was before the last step</source>
        <translation>Krok wstecz: cała płytka tak, jak przed ostatnim krokiem</translation>
    </message>
    <message>
        <source>Step over Tarnik subroutines</source>
        <translation>Krok ponad podprogramami Tarnik</translation>
    </message>
    <message>
        <source>Step over a call</source>
        <translation>Krok ponad wywołaniem</translation>
    </message>
    <message>
        <source>Step over</source>
        <translation>Krok ponad</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Krok</translation>
    </message>
    <message>
        <source>Step, Run and the other buttons debug your program on it as on the simulated board.</source>
        <translation>Krok, Uruchom i pozostałe przyciski śledzą na niej twój program tak jak na płytce symulowanej.</translation>
    </message>
    <message>
        <source>Step: one instruction</source>
        <translation>Krok: jedna instrukcja</translation>
    </message>
    <message>
        <source>Stepper motor</source>
        <translation>Silnik krokowy</translation>
    </message>
    <message>
        <source>Stepper motor: %1 degrees</source>
        <translation>Silnik krokowy: %1 stopni</translation>
    </message>
    <message>
        <source>Stop the program</source>
        <translation>Zatrzymaj program</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Zatrzymaj</translation>
    </message>
    <message>
        <source>Stopwatch</source>
        <translation>Stoper</translation>
    </message>
    <message>
        <source>Switch %1</source>
        <translation>Przełącznik %1</translation>
    </message>
    <message>
        <source>Tab inserts a tab; Esc, then Tab, leaves the editor</source>
        <translation>Tab wstawia tabulację; Esc, a potem Tab, opuszcza edytor</translation>
    </message>
    <message>
        <source>Tarnik — 8051 assembler and debugger</source>
        <translation>Tarnik — asembler i debugger 8051</translation>
    </message>
    <message>
        <source>Tests (%1 points):</source>
        <translation>Testy (%1 pkt):</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Tekst</translation>
    </message>
    <message>
        <source>The board is connected: Step (Ctrl+F7) or Run (F9) loads your program to it.</source>
        <translation>Płytka jest połączona: Krok (Ctrl+F7) lub Uruchom (F9) ładuje do niej twój program.</translation>
    </message>
    <message>
        <source>The board on your desk is connected: its LCD, LEDs and keys are the real ones.</source>
        <translation>Płytka na twoim biurku jest połączona: jej LCD, diody i klawisze są prawdziwe.</translation>
    </message>
    <message>
        <source>The board</source>
        <translation>Płytka</translation>
    </message>
    <message>
        <source>The exercise file has a fault: the Check tab says where.</source>
        <translation>Plik zadania ma błąd: karta Sprawdź mówi, gdzie.</translation>
    </message>
    <message>
        <source>The language of the page</source>
        <translation>Język strony</translation>
    </message>
    <message>
        <source>The port could not be opened: another program may be using it (tarnik, a terminal), or on Linux you may need to be in the dialout group. See The board guide, "From the browser".</source>
        <translation>Nie udało się otworzyć portu: może używa go inny program (tarnik, terminal) albo w Linuksie musisz należeć do grupy dialout. Zobacz przewodnik Płytka, „From the browser”.</translation>
    </message>
    <message>
        <source>The port is open already, in this page or another tab.</source>
        <translation>Port jest już otwarty, na tej stronie lub w innej karcie.</translation>
    </message>
    <message>
        <source>The program has errors: there is no HEX file. The report lists them.</source>
        <translation>Program ma błędy: nie ma pliku HEX. Raport je wypisuje.</translation>
    </message>
    <message>
        <source>The report lists the faulty lines.</source>
        <translation>Raport wypisuje błędne wiersze.</translation>
    </message>
    <message>
        <source>The simulated board is back.</source>
        <translation>Płytka symulowana wróciła.</translation>
    </message>
    <message>
        <source>The switch on %1: it sets the pin while the pin is an input</source>
        <translation>Przełącznik na %1: ustawia wyprowadzenie, gdy jest ono wejściem</translation>
    </message>
    <message>
        <source>The values of the program as it runs, ten times a second</source>
        <translation>Wartości programu w trakcie pracy, dziesięć razy na sekundę</translation>
    </message>
    <message>
        <source>There is a file %1 already.</source>
        <translation>Plik %1 już istnieje.</translation>
    </message>
    <message>
        <source>This browser lets the page keep nothing (a private window?): your files last until the page is closed. Save .asm downloads the file you are working on.</source>
        <translation>Ta przeglądarka nie pozwala stronie niczego zachować (okno prywatne?): twoje pliki istnieją do zamknięcia strony. Zapisz .asm pobiera plik, nad którym pracujesz.</translation>
    </message>
    <message>
        <source>This file is being edited in another tab; here it follows the changes made there.</source>
        <translation>Ten plik jest edytowany w innej karcie; tutaj śledzi zmiany zrobione tam.</translation>
    </message>
    <message>
        <source>This link is damaged: it carries no program that can be read.</source>
        <translation>To łącze jest uszkodzone: nie niesie programu, który da się odczytać.</translation>
    </message>
    <message>
        <source>Time base</source>
        <translation>Podstawa czasu</translation>
    </message>
    <message>
        <source>Timeline</source>
        <translation>Oś czasu</translation>
    </message>
    <message>
        <source>To cursor</source>
        <translation>Do kursora</translation>
    </message>
    <message>
        <source>Type on the keys while the board has the focus.</source>
        <translation>Pisz na klawiszach, gdy płytka ma fokus.</translation>
    </message>
    <message>
        <source>USB serial %1:%2</source>
        <translation>USB szeregowy %1:%2</translation>
    </message>
    <message>
        <source>USB serial</source>
        <translation>USB szeregowy</translation>
    </message>
    <message>
        <source>Voltage scale</source>
        <translation>Skala napięcia</translation>
    </message>
    <message>
        <source>brings the simulated one back.</source>
        <translation>przywraca płytkę symulowaną.</translation>
    </message>
    <message>
        <source>live</source>
        <translation>na żywo</translation>
    </message>
    <message>
        <source>the I/O page too</source>
        <translation>także strona wejścia-wyjścia</translation>
    </message>
    <message>
        <source>the board was disconnected</source>
        <translation>płytka została odłączona</translation>
    </message>
    <message>
        <source>there is no session on the port</source>
        <translation>na porcie nie ma sesji</translation>
    </message>
</context>
<context>
    <name>tarnik</name>
    <message>
        <source>No communication with Tarnik 
- Connect, 
- Press [RESET ROM] in board,
- Press 'Reset' button in this app
</source>
        <translation>Brak łączności z płytką Tarnik 
- Podłącz płytkę, 
- Naciśnij na płytce [RESET ROM],
- Naciśnij w programie przycisk 'Reset'
</translation>
    </message>
    <message>
        <source>no program</source>
        <translation>brak programu</translation>
    </message>
    <message>
        <source>no board</source>
        <translation>brak płytki</translation>
    </message>
    <message>
        <source>Idle</source>
        <translation>Bezczynny</translation>
    </message>
    <message>
        <source>Board found</source>
        <translation>Płytka znaleziona</translation>
    </message>
    <message>
        <source>Breakpoint at %1H</source>
        <translation>Pułapka pod adresem %1H</translation>
    </message>
    <message>
        <source>Stepping</source>
        <translation>Praca krokowa</translation>
    </message>
    <message>
        <source>Waiting for %1 (running to a breakpoint)</source>
        <translation>Czeka na %1 (praca do pułapki)</translation>
    </message>
    <message>
        <source>Waiting for %1 (running to %2H)</source>
        <translation>Czeka na %1 (praca do adresu %2H)</translation>
    </message>
    <message>
        <source>Running to a breakpoint</source>
        <translation>Praca do pułapki</translation>
    </message>
    <message>
        <source>Running to %1H</source>
        <translation>Praca do adresu %1H</translation>
    </message>
    <message>
        <source>Running freely</source>
        <translation>Praca swobodna</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Brak połączenia</translation>
    </message>
    <message>
        <source>Board reset: Reset loads the program again</source>
        <translation>Płytka zresetowana: Reset ładuje program ponownie</translation>
    </message>
    <message>
        <source>The listing %1 does not match the HEX file: the source lines are not shown.</source>
        <translation>Listing %1 nie pasuje do pliku HEX: wiersze źródła nie są pokazywane.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 i %2</translation>
    </message>
    <message>
        <source>The monitor writes its own jumps over the program's bytes at %1 (INT0 for stepping, the serial interrupt for Stop).</source>
        <translation>Monitor wpisuje własne skoki w miejsce bajtów programu pod adresami %1 (INT0 do pracy krokowej, przerwanie portu szeregowego do polecenia Stop).</translation>
    </message>
    <message>
        <source>The program's bytes at %1H-%2H are not loaded: 7F00H-7FFFH is the monitor's own RAM. Move them below 7F00H.</source>
        <translation>Bajty programu pod adresami %1H-%2H nie są ładowane: 7F00H-7FFFH to pamięć RAM monitora. Przenieś je poniżej 7F00H.</translation>
    </message>
    <message>
        <source>%1 changed but cannot be loaded: the program loaded before starts again.</source>
        <translation>Plik %1 zmienił się, ale nie da się go załadować: program załadowany wcześniej rusza od nowa.</translation>
    </message>
    <message>
        <source>%1 changed since it was loaded: read anew.</source>
        <translation>Plik %1 zmienił się od załadowania: wczytany ponownie.</translation>
    </message>
    <message>
        <source>%1 changed since it was loaded: the source lines read anew.</source>
        <translation>Plik %1 zmienił się od załadowania: wiersze źródła wczytane ponownie.</translation>
    </message>
    <message>
        <source>
Tried:
</source>
        <translation>
Sprawdzone porty:
</translation>
    </message>
    <message>
        <source>%1, monitor %2</source>
        <translation>%1, monitor %2</translation>
    </message>
    <message>
        <source>The board's EPROM is an old version.
The program cannot be traced.
</source>
        <translation>Stara wersja EPROMu urządzenia.
Brak możliwości śledzenia programu.
</translation>
    </message>
    <message>
        <source> Error! </source>
        <translation> Błąd ! </translation>
    </message>
    <message>
        <source>
Unknown device of the Tarnik family.
Update tarnik.exe to a newer version.

     See   %1
</source>
        <translation>
Nieznane urządzenie rodziny Tarnik.
Uaktualnij wersję programu tarnik.exe.

     Patrz   %1
</translation>
    </message>
    <message>
        <source>SP is %1H: the monitor's 4 bytes above it lie on R0-R7 of bank %2, which the monitor works with while it holds your program, so PC, A, PSW and those registers may go wrong from here on. Keep SP at %3H or above.</source>
        <translation>SP wynosi %1H: 4 bajty monitora powyżej niego leżą na R0-R7 banku %2, z których monitor korzysta, gdy zatrzymuje program, więc PC, A, PSW i te rejestry mogą odtąd zawierać błędne wartości. Utrzymuj SP na %3H lub wyżej.</translation>
    </message>
    <message>
        <source>Program reset</source>
        <translation>Reset programu</translation>
    </message>
    <message>
        <source>The program waits for %1: the step ends when it has it.</source>
        <translation>Program czeka na %1: krok skończy się, gdy to nastąpi.</translation>
    </message>
    <message>
        <source>switched interrupts off (EA = 0)</source>
        <translation>wyłączył przerwania (EA = 0)</translation>
    </message>
    <message>
        <source>switched the serial interrupt off (ES = 0)</source>
        <translation>wyłączył przerwanie portu szeregowego (ES = 0)</translation>
    </message>
    <message>
        <source>Your program %1, so the monitor cannot take control to stop it.

Press the board's RESET key, then Reset, to get control back.
</source>
        <translation>Twój program %1, więc monitor nie może przejąć kontroli, by go zatrzymać.

Naciśnij na płytce klawisz RESET, a potem Reset, by odzyskać kontrolę.
</translation>
    </message>
    <message>
        <source> Stop </source>
        <translation> Stop </translation>
    </message>
    <message>
        <source>The board was reset: the monitor started over and your program is no longer under the debugger. Reset loads it again.</source>
        <translation>Płytka została zresetowana: monitor wystartował od nowa i twój program nie jest już pod kontrolą debuggera. Reset ładuje go ponownie.</translation>
    </message>
    <message>
        <source>at %1H, outside the source</source>
        <translation>pod adresem %1H, poza źródłem</translation>
    </message>
    <message>
        <source>in %1, monitor</source>
        <translation>w %1, monitor</translation>
    </message>
    <message>
        <source>in the monitor</source>
        <translation>w monitorze</translation>
    </message>
    <message>
        <source>Little room is left on the stack.

The monitor program working in the Tarnik system
needs 4 bytes above the stack pointer.

When those bytes run out, the system's
further work may be undefined.

</source>
        <translation>Zostało niewiele miejsca na stosie.

Pracujący w systemie Tarnik program monitora
wymaga 4 bajtów powyżej wskaźnika stosu.

Gdy tych bajtów zabraknie, dalsze działanie
systemu może być nieokreślone.

</translation>
    </message>
    <message>
        <source> Warning! </source>
        <translation> Uwaga ! </translation>
    </message>
    <message>
        <source>a type 0%1 record (base %2H) moves the data after it up by %3H; only base 0 can be loaded</source>
        <translation>rekord typu 0%1 (baza %2H) przesuwa dane po nim w górę o %3H; załadować można tylko bazę 0</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 nie jest zwykłym plikiem</translation>
    </message>
    <message>
        <source>cannot open %1</source>
        <translation>nie można otworzyć %1</translation>
    </message>
    <message>
        <source>the HEX text</source>
        <translation>tekst HEX</translation>
    </message>
    <message>
        <source>%1: line %2 is not an Intel HEX record</source>
        <translation>%1: wiersz %2 nie jest rekordem Intel HEX</translation>
    </message>
    <message>
        <source>%1: line %2 has a bad digit</source>
        <translation>%1: wiersz %2 ma błędną cyfrę</translation>
    </message>
    <message>
        <source>%1: line %2 has a wrong check byte</source>
        <translation>%1: wiersz %2 ma złą sumę kontrolną</translation>
    </message>
    <message>
        <source>%1: line %2: %3</source>
        <translation>%1: wiersz %2: %3</translation>
    </message>
    <message>
        <source>an end record carries no data and no address</source>
        <translation>rekord końca nie niesie danych ani adresu</translation>
    </message>
    <message>
        <source>%1: no end record</source>
        <translation>%1: brak rekordu końca</translation>
    </message>
    <message>
        <source>Cannot open the file:

 %1%2
</source>
        <translation>Nie można otworzyć pliku:

 %1%2
</translation>
    </message>
    <message>
        <source> (not a regular file)</source>
        <translation> (to nie jest zwykły plik)</translation>
    </message>
    <message>
        <source>HEX file format error.
</source>
        <translation>Błąd formatu pliku hex.
</translation>
    </message>
    <message>
        <source>Too large an address in the HEX file.
</source>
        <translation>Za duży adres w pliku hex.
</translation>
    </message>
    <message>
        <source>Line %1 of the HEX file: %2.
</source>
        <translation>Wiersz %1 pliku HEX: %2.
</translation>
    </message>
    <message>
        <source>no such device</source>
        <translation>nie ma takiego urządzenia</translation>
    </message>
    <message>
        <source>permission denied: the user must be in the dialout group (sudo adduser $USER dialout, then log in again)</source>
        <translation>brak uprawnień: użytkownik musi należeć do grupy dialout (sudo adduser $USER dialout, a potem zaloguj się ponownie)</translation>
    </message>
    <message>
        <source>in use by another program</source>
        <translation>używany przez inny program</translation>
    </message>
    <message>
        <source>no serial port behind it</source>
        <translation>nie ma za nim portu szeregowego</translation>
    </message>
    <message>
        <source>not a serial port</source>
        <translation>to nie jest port szeregowy</translation>
    </message>
    <message>
        <source>there is no simulated board (start tarnik with --sim)</source>
        <translation>nie ma symulowanej płytki (uruchom tarnik z opcją --sim)</translation>
    </message>
    <message>
        <source>a real board cannot step back: only the simulated board keeps its past (tarnik --sim)</source>
        <translation>prawdziwa płytka nie cofa się o krok: tylko symulowana płytka pamięta swoją przeszłość (tarnik --sim)</translation>
    </message>
    <message>
        <source>there are no source lines (no listing beside the HEX file)</source>
        <translation>brak wierszy źródła (obok pliku HEX nie ma listingu)</translation>
    </message>
    <message>
        <source>there is no breakpoint there (breaks lists them)</source>
        <translation>nie ma tam pułapki (wypisuje je polecenie breaks)</translation>
    </message>
    <message>
        <source>this is where the recording starts: there is nothing before it</source>
        <translation>tu zaczyna się nagranie: przed nim nic nie ma</translation>
    </message>
    <message>
        <source>A new input after going back: what was recorded after this point is dropped.</source>
        <translation>Nowe wejście po cofnięciu: to, co nagrano po tym punkcie, zostało porzucone.</translation>
    </message>
    <message>
        <source>%1 cycles = %2 (last %3 = %4)</source>
        <translation>%1 cykli = %2 (ostatnio %3 = %4)</translation>
    </message>
    <message>
        <source>nothing recorded yet: load a program</source>
        <translation>jeszcze nic nie nagrano: załaduj program</translation>
    </message>
    <message>
        <source>point %1 of %2: %3 on the board, %4 instructions of the program; %5 of %6 MB kept</source>
        <translation>punkt %1 z %2: %3 na płytce, %4 instrukcji programu; zajęte %5 z %6 MB</translation>
    </message>
    <message>
        <source>there is no such point: the timeline has %1</source>
        <translation>nie ma takiego punktu: oś czasu ma ich %1</translation>
    </message>
    <message>
        <source>that point was dropped to keep the history within its budget</source>
        <translation>ten punkt został porzucony, by historia zmieściła się w swoim limicie</translation>
    </message>
    <message>
        <source>back to the breakpoint at %1H</source>
        <translation>z powrotem do pułapki pod adresem %1H</translation>
    </message>
    <message>
        <source>back to the start of the recording</source>
        <translation>z powrotem do początku nagrania</translation>
    </message>
    <message>
        <source>not available now (state %1)</source>
        <translation>teraz niedostępne (stan %1)</translation>
    </message>
    <message>
        <source>%1 on COM%2 (%3)</source>
        <translation>%1 na COM%2 (%3)</translation>
    </message>
    <message>
        <source>Line %1 has no instruction.</source>
        <translation>Wiersz %1 nie zawiera instrukcji.</translation>
    </message>
    <message>
        <source>the I/O page from FF00H on is read only when asked for</source>
        <translation>strona wejścia-wyjścia od FF00H jest czytana tylko na wyraźne żądanie</translation>
    </message>
    <message>
        <source>the I/O page from FF00H on is read only when asked for: xram FF00</source>
        <translation>strona wejścia-wyjścia od FF00H jest czytana tylko na wyraźne żądanie: xram FF00</translation>
    </message>
    <message>
        <source>external data ends at FFFFH</source>
        <translation>zewnętrzna pamięć danych kończy się na FFFFH</translation>
    </message>
    <message>
        <source>the stopwatch counts on the simulated board only (tarnik --sim)</source>
        <translation>stoper liczy tylko na symulowanej płytce (tarnik --sim)</translation>
    </message>
    <message>
        <source>a knob is 0 to %1, its value 0 to 255</source>
        <translation>pokrętło ma numer od 0 do %1, a wartość od 0 do 255</translation>
    </message>
    <message>
        <source>a pin is PA0 to PC7</source>
        <translation>wyprowadzenie to PA0 do PC7</translation>
    </message>
    <message>
        <source>A breakpoint goes in your program, below 7F00H: %1H is the monitor's.</source>
        <translation>Pułapka musi leżeć w twoim programie, poniżej 7F00H: %1H należy do monitora.</translation>
    </message>
    <message>
        <source>0003H-0005H and 0023H-0025H hold the monitor's own jumps: no breakpoint there.</source>
        <translation>Pod 0003H-0005H i 0023H-0025H leżą skoki monitora: tam nie można ustawić pułapki.</translation>
    </message>
    <message>
        <source>16 breakpoints are set, as many as the monitor takes: delete one first.</source>
        <translation>Ustawiono już 16 pułapek, tyle, ile przyjmuje monitor: najpierw usuń jedną.</translation>
    </message>
    <message>
        <source>%1H is inside the instruction at %2H (line %3: %4): a breakpoint goes where an instruction begins.</source>
        <translation>%1H leży wewnątrz instrukcji spod %2H (wiersz %3: %4): pułapka musi leżeć tam, gdzie instrukcja się zaczyna.</translation>
    </message>
    <message>
        <source>Line %1 has no instruction, nor any line after it.</source>
        <translation>Wiersz %1 nie zawiera instrukcji ani żaden wiersz po nim.</translation>
    </message>
    <message>
        <source>No instruction follows this line.</source>
        <translation>Po tym wierszu nie ma już instrukcji.</translation>
    </message>
    <message>
        <source>The monitor in this board's EPROM has no breakpoints and cannot change values: %1

The simulated board (tarnik --sim) and the page have the monitor that does both.
</source>
        <translation>Monitor w EPROMie tej płytki nie ma pułapek i nie umie zmieniać wartości: %1

Symulowana płytka (tarnik --sim) i strona mają monitor, który umie jedno i drugie.
</translation>
    </message>
    <message>
        <source> Tarnik </source>
        <translation> Tarnik </translation>
    </message>
    <message>
        <source>Next line and Run to cursor go on past your breakpoints.</source>
        <translation>Next line i Run to cursor nie zatrzymują się na twoich pułapkach.</translation>
    </message>
    <message>
        <source>Run stops at the first of them only, %1H, through the monitor's run to an address.</source>
        <translation>Run zatrzyma się tylko na pierwszej z nich, %1H, dzięki poleceniu monitora „wykonuj do adresu”.</translation>
    </message>
    <message>
        <source>This run goes slower: the program may jump to %1H, right after the stop at %2H, so the debugger watches it one instruction at a time.</source>
        <translation>Ten przebieg jest wolniejszy: program może skoczyć pod %1H, tuż za pułapkę pod %2H, więc debugger śledzi go instrukcja po instrukcji.</translation>
    </message>
    <message>
        <source>numbers are hexadecimal as the views show them (2A, 2AH or 0x2A); a decimal number ends with a dot (42.); a character is quoted ('*')</source>
        <translation>liczby są szesnastkowe, jak w oknach (2A, 2AH lub 0x2A); liczba dziesiętna kończy się kropką (42.); znak bierze się w apostrofy ('*')</translation>
    </message>
    <message>
        <source>EA and EX0 stay on: the monitor steps your program through INT0</source>
        <translation>EA i EX0 pozostają włączone: monitor prowadzi twój program krok po kroku przez INT0</translation>
    </message>
    <message>
        <source>PX0 and PS stay on: the monitor's stepping and Stop need them</source>
        <translation>PX0 i PS pozostają włączone: potrzebują ich praca krokowa monitora i Stop</translation>
    </message>
    <message>
        <source>IT0 stays 0 and TR1 on: the monitor steps by INT0's level, and timer 1 clocks the line to the PC</source>
        <translation>IT0 pozostaje 0, a TR1 włączony: monitor krokuje poziomem INT0, a timer 1 taktuje łącze z PC</translation>
    </message>
    <message>
        <source>the upper half of TMOD stays 20H: timer 1 clocks the line to the PC</source>
        <translation>górna połowa TMOD pozostaje 20H: timer 1 taktuje łącze z PC</translation>
    </message>
    <message>
        <source>SMOD stays on: it doubles the line's speed</source>
        <translation>SMOD pozostaje włączony: podwaja szybkość łącza</translation>
    </message>
    <message>
        <source>P3.0-P3.2 stay 1: RXD, TXD and INT0 are the monitor's</source>
        <translation>P3.0-P3.2 pozostają 1: RXD, TXD i INT0 należą do monitora</translation>
    </message>
    <message>
        <source>with SP %1H the monitor's 4 bytes above it (%2H-%3H) would lie on R0-R7 of bank %4 (%5H-%6H), which the monitor works with while it holds your program</source>
        <translation>przy SP %1H 4 bajty monitora powyżej niego (%2H-%3H) leżałyby na R0-R7 banku %4 (%5H-%6H), z których monitor korzysta, gdy zatrzymuje twój program</translation>
    </message>
    <message>
        <source>%1 is no number: %2</source>
        <translation>%1 to nie liczba: %2</translation>
    </message>
    <message>
        <source>0 or 1</source>
        <translation>0 lub 1</translation>
    </message>
    <message>
        <source>0 to FFH</source>
        <translation>od 0 do FFH</translation>
    </message>
    <message>
        <source>0 to FFFFH</source>
        <translation>od 0 do FFFFH</translation>
    </message>
    <message>
        <source>%1 does not fit in %2 (%3)</source>
        <translation>%1 nie mieści się w %2 (%3)</translation>
    </message>
    <message>
        <source>PC %1H is the monitor's (7F00H-FFFFH): your program runs below 7F00H</source>
        <translation>PC %1H należy do monitora (7F00H-FFFFH): twój program działa poniżej 7F00H</translation>
    </message>
    <message>
        <source>P is the parity of A and follows it: change A instead</source>
        <translation>P to parzystość A i nadąża za nim: zmień raczej A</translation>
    </message>
    <message>
        <source>%1: no register, flag or SFR of that name, nor an address of the internal RAM (00 to 7F)</source>
        <translation>%1: nie ma rejestru, flagi ani SFR o tej nazwie, nie jest to też adres wewnętrznej pamięci RAM (00 do 7F)</translation>
    </message>
    <message>
        <source>%1H-%2H, the 4 bytes above SP, are the monitor's while it holds your program</source>
        <translation>%1H-%2H, 4 bajty powyżej SP, należą do monitora, gdy zatrzymuje on twój program</translation>
    </message>
    <message>
        <source>%1 is the monitor's: the serial port and timer 1 carry the line to the PC while your program is debugged</source>
        <translation>%1 należy do monitora: port szeregowy i timer 1 obsługują łącze z PC, gdy twój program jest śledzony</translation>
    </message>
    <message>
        <source>PD and IDL, PCON's bits 1 and 0, stop the processor until a reset or an interrupt, and the monitor with it: the debugger does not set them (your program still may)</source>
        <translation>PD i IDL, bity 1 i 0 rejestru PCON, zatrzymują procesor do resetu lub przerwania, a z nim monitor: debugger ich nie ustawia (twój program nadal może)</translation>
    </message>
    <message>
        <source>SP stays at 7BH or below: the monitor needs the 4 bytes above it</source>
        <translation>SP pozostaje na 7BH lub niżej: monitor potrzebuje 4 bajtów powyżej niego</translation>
    </message>
    <message>
        <source>%1 is %2H, not %3H: %4.</source>
        <translation>%1 wynosi %2H, nie %3H: %4.</translation>
    </message>
    <message>
        <source>Board: </source>
        <translation>Płytka: </translation>
    </message>
    <message>
        <source>Note: </source>
        <translation>Uwaga: </translation>
    </message>
    <message>
        <source>which key? (0-9, A-D, ENT or ESC)</source>
        <translation>który klawisz? (0-9, A-D, ENT lub ESC)</translation>
    </message>
    <message>
        <source> (greyed)</source>
        <translation> (wyszarzone)</translation>
    </message>
    <message>
        <source>Source: none (no listing beside the HEX file that matches it)</source>
        <translation>Źródło: brak (obok pliku HEX nie ma pasującego do niego listingu)</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Źródło:</translation>
    </message>
    <message>
        <source>State: </source>
        <translation>Stan: </translation>
    </message>
    <message>
        <source>Program:</source>
        <translation>Program:</translation>
    </message>
    <message>
        <source>RAM:</source>
        <translation>RAM:</translation>
    </message>
    <message>
        <source>Stack:</source>
        <translation>Stos:</translation>
    </message>
    <message>
        <source>Status: </source>
        <translation>Status: </translation>
    </message>
    <message>
        <source>Commands, one a line:</source>
        <translation>Polecenia, jedno w wierszu:</translation>
    </message>
    <message>
        <source>With --sim, the simulated board:</source>
        <translation>Z opcją --sim, symulowana płytka:</translation>
    </message>
    <message>
        <source>Numbers: %1.</source>
        <translation>Liczby: %1.</translation>
    </message>
    <message>
        <source>unknown command (help lists them)</source>
        <translation>nieznane polecenie (help je wypisuje)</translation>
    </message>
    <message>
        <source>takes no argument</source>
        <translation>nie przyjmuje argumentu</translation>
    </message>
    <message>
        <source>which file? (open FILE.hex)</source>
        <translation>który plik? (open PLIK.hex)</translation>
    </message>
    <message>
        <source>N is the number of a point, as timeline lists them</source>
        <translation>N to numer punktu, jak wypisuje je timeline</translation>
    </message>
    <message>
        <source>%1 instructions</source>
        <translation>%1 instrukcji</translation>
    </message>
    <message>
        <source>MS is a whole number of milliseconds, 0 to %1</source>
        <translation>MS to całkowita liczba milisekund, od 0 do %1</translation>
    </message>
    <message>
        <source>input line too long (more than %1 characters): ignored</source>
        <translation>za długi wiersz wejścia (więcej niż %1 znaków): pominięty</translation>
    </message>
    <message>
        <source>load FILE.hex, find the board and download the program</source>
        <translation>załaduj PLIK.hex, znajdź płytkę i prześlij do niej program</translation>
    </message>
    <message>
        <source>load the program again (read anew if assembled again), start over</source>
        <translation>załaduj program ponownie (wczytany od nowa, jeśli był ponownie asemblowany), zacznij od początku</translation>
    </message>
    <message>
        <source>one instruction, into subroutines too</source>
        <translation>jedna instrukcja, także wewnątrz podprogramów</translation>
    </message>
    <message>
        <source>over an LCALL or ACALL: the subroutine runs at full speed</source>
        <translation>ponad LCALL lub ACALL: podprogram wykonuje się z pełną szybkością</translation>
    </message>
    <message>
        <source>over calls of the monitor's routines only</source>
        <translation>ponad wywołaniami tylko podprogramów monitora</translation>
    </message>
    <message>
        <source>run to the line after this one, over a whole loop</source>
        <translation>wykonuj do wiersza po tym, ponad całą pętlą</translation>
    </message>
    <message>
        <source>run to the address, or to line N of the source</source>
        <translation>wykonuj do adresu lub do wiersza N źródła</translation>
    </message>
    <message>
        <source>run freely</source>
        <translation>wykonuj swobodnie</translation>
    </message>
    <message>
        <source>hold a program that runs</source>
        <translation>zatrzymaj działający program</translation>
    </message>
    <message>
        <source>look whether a run to a line has ended (the window looks every 200 ms)</source>
        <translation>sprawdź, czy praca do wiersza się skończyła (okno sprawdza co 200 ms)</translation>
    </message>
    <message>
        <source>set a breakpoint at the address, or on line N (or the next code)</source>
        <translation>ustaw pułapkę pod adresem lub w wierszu N (albo w najbliższym kodzie)</translation>
    </message>
    <message>
        <source>delete a breakpoint, or all of them</source>
        <translation>usuń pułapkę albo wszystkie</translation>
    </message>
    <message>
        <source>list the breakpoints</source>
        <translation>wypisz pułapki</translation>
    </message>
    <message>
        <source>change A, B, R0-R7, DPTR, SP, PC, PSW, a flag, an SFR or a RAM byte</source>
        <translation>zmień A, B, R0-R7, DPTR, SP, PC, PSW, flagę, SFR lub bajt RAM</translation>
    </message>
    <message>
        <source>print external data from the address (40H bytes)</source>
        <translation>wypisz zewnętrzną pamięć danych od adresu (40H bajtów)</translation>
    </message>
    <message>
        <source>print the panels again</source>
        <translation>wypisz okna ponownie</translation>
    </message>
    <message>
        <source>print your lines round the current one (marked *)</source>
        <translation>wypisz twoje wiersze wokół bieżącego (oznaczonego *)</translation>
    </message>
    <message>
        <source>wait MS milliseconds while the program runs on</source>
        <translation>czekaj MS milisekund, a program niech działa dalej</translation>
    </message>
    <message>
        <source>this list</source>
        <translation>ta lista</translation>
    </message>
    <message>
        <source>the version</source>
        <translation>wersja</translation>
    </message>
    <message>
        <source>end the session</source>
        <translation>zakończ sesję</translation>
    </message>
    <message>
        <source>press key K for 100 ms (K: 0-9, A-D, ENT, ESC)</source>
        <translation>naciśnij klawisz K na 100 ms (K: 0-9, A-D, ENT, ESC)</translation>
    </message>
    <message>
        <source>hold key K down</source>
        <translation>przytrzymaj klawisz K</translation>
    </message>
    <message>
        <source>let key K go</source>
        <translation>puść klawisz K</translation>
    </message>
    <message>
        <source>press the board's reset key</source>
        <translation>naciśnij klawisz reset płytki</translation>
    </message>
    <message>
        <source>print the board's LCD</source>
        <translation>wypisz wyświetlacz LCD płytki</translation>
    </message>
    <message>
        <source>turn knob N (0-6) of the A/D converter to V (0-255)</source>
        <translation>ustaw pokrętło N (0-6) przetwornika A/C na V (0-255)</translation>
    </message>
    <message>
        <source>set the switch on pin P of the 8255 (PA0-PC7) to L (0 or 1)</source>
        <translation>ustaw przełącznik na wyprowadzeniu P układu 8255 (PA0-PC7) na L (0 lub 1)</translation>
    </message>
    <message>
        <source>print the 7-segment display, the 8255's pins and the D/A converter</source>
        <translation>wypisz wyświetlacz 7-segmentowy, wyprowadzenia 8255 i przetwornik C/A</translation>
    </message>
    <message>
        <source>the stopwatch: the program's own machine cycles and microseconds</source>
        <translation>stoper: cykle maszynowe i mikrosekundy samego programu</translation>
    </message>
    <message>
        <source>step back: the whole board as it was before the last step</source>
        <translation>krok wstecz: cała płytka tak, jak przed ostatnim krokiem</translation>
    </message>
    <message>
        <source>back to the last breakpoint before, or to where the recording starts</source>
        <translation>wstecz do ostatniej wcześniejszej pułapki albo do początku nagrania</translation>
    </message>
    <message>
        <source>the points recorded since the load, or the whole board back at point N</source>
        <translation>punkty nagrane od załadowania albo cała płytka cofnięta do punktu N</translation>
    </message>
    <message>
        <source>which line? (%1 :N)</source>
        <translation>który wiersz? (%1 :N)</translation>
    </message>
    <message>
        <source>which address? (%1 ADDR, as 0106 or 0106H, or :N for a line)</source>
        <translation>który adres? (%1 ADR, jak 0106 lub 0106H, albo :N dla wiersza)</translation>
    </message>
    <message>
        <source>Breakpoints: none</source>
        <translation>Pułapki: brak</translation>
    </message>
    <message>
        <source>Breakpoints:</source>
        <translation>Pułapki:</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>wiersz %1</translation>
    </message>
    <message>
        <source>(disabled)</source>
        <translation>(wyłączona)</translation>
    </message>
    <message>
        <source>which value? (set NAME VALUE: set A 2A, set R3 10., set 30 0FF, set CY 1, set PC 0120)</source>
        <translation>jaka wartość? (set NAZWA WARTOŚĆ: set A 2A, set R3 10., set 30 0FF, set CY 1, set PC 0120)</translation>
    </message>
    <message>
        <source>which bytes? (xram ADDR [COUNT]: an address, 1 to 100H bytes)</source>
        <translation>które bajty? (xram ADR [LICZBA]: adres, od 1 do 100H bajtów)</translation>
    </message>
    <message>
        <source>cycles, or cycles reset</source>
        <translation>cycles albo cycles reset</translation>
    </message>
    <message>
        <source>the stopwatch is the simulated board's: not available on a real board</source>
        <translation>stoper należy do symulowanej płytki: na prawdziwej płytce go nie ma</translation>
    </message>
    <message>
        <source>Stopwatch: %1 cycles (%2) since loaded, %3 (%4) since the last stop</source>
        <translation>Stoper: %1 cykli (%2) od załadowania, %3 (%4) od ostatniego zatrzymania</translation>
    </message>
    <message>
        <source>values change while the program is held (Stepping)</source>
        <translation>wartości zmienia się, gdy program jest zatrzymany (Praca krokowa)</translation>
    </message>
    <message>
        <source>the registers and the RAM can only be watched.</source>
        <translation>rejestry i pamięć RAM można tylko oglądać.</translation>
    </message>
    <message>
        <source>The monitor refused to write %1.
</source>
        <translation>Monitor odmówił zapisu %1.
</translation>
    </message>
    <message>
        <source> Value </source>
        <translation> Wartość </translation>
    </message>
    <message>
        <source>the external RAM cannot be read either.</source>
        <translation>nie da się też czytać zewnętrznej pamięci RAM.</translation>
    </message>
    <message>
        <source>simulated board</source>
        <translation>symulowana płytka</translation>
    </message>
    <message>
        <source>there is no simulated board %1 with monitor %2.%3</source>
        <translation>nie ma symulowanej płytki %1 z monitorem %2.%3</translation>
    </message>
    <message>
        <source>adc wants a knob 0-6 and a value 0-255, as in adc 2 128</source>
        <translation>adc wymaga pokrętła 0-6 i wartości 0-255, jak w adc 2 128</translation>
    </message>
    <message>
        <source>pin wants a pin PA0-PC7 and 0 or 1, as in pin PA3 1</source>
        <translation>pin wymaga wyprowadzenia PA0-PC7 i wartości 0 lub 1, jak w pin PA3 1</translation>
    </message>
    <message>
        <source>usage: tarnik --disasm [--monitor MODEL:VERSION] FILE.hex [ADDR [COUNT]]
  ADDR in hexadecimal (default 0000), COUNT lines (default 22);
  --monitor 1:22 shows the monitor of a Tarnik board with monitor 2.2 from 8000H
</source>
        <translation>użycie: tarnik --disasm [--monitor MODEL:WERSJA] PLIK.hex [ADR [LICZBA]]
  ADR szesnastkowo (domyślnie 0000), LICZBA wierszy (domyślnie 22);
  --monitor 1:22 pokazuje od 8000H monitor płytki Tarnik z monitorem 2.2
</translation>
    </message>
    <message>
        <source>no monitor image for model %1, version %2</source>
        <translation>brak obrazu monitora dla modelu %1, wersji %2</translation>
    </message>
    <message>
        <source>Usage: tarnik [--console] [--sim [--model M] [--monitor V] [--history MB]]
              [--port N=PATH]... [--reset-layout] [--lang en|pl] [FILE.hex]
       tarnik --disasm [--monitor MODEL:VERSION] FILE.hex [ADDR [COUNT]]

Loads FILE.hex, finds the Tarnik board on COM1 to COM4 and then on the USB serial
adapters present (/dev/ttyUSB*, /dev/ttyACM*), downloads the program to the board's
monitor and steps through it.

  --console       commands from standard input instead of the window, one a line:
                  %1
                  (help in the console says what each does)
  --sim           a simulated Tarnik board, started inside the debugger, is COM1: no
                  hardware needed. The window shows the board in docks under its
                  panes; the console adds %2
  --model M       the simulated board: 1 Tarnik (the default), 2 Tarnik-R, 3 Tarnik-S,
                  4 Tarnik-T
  --monitor V     its monitor's version: 22 (the default), 23, 24 or 30
  --history MB    the most memory the simulated board's past may take, for stepping
                  back (default 64); the oldest is dropped first
  --port N=PATH   the device of COM port N (default /dev/ttyS&lt;N-1&gt;), e.g.
                  1=/dev/ttyUSB0; with a port named, no USB adapter is searched
  --reset-layout  the window's board docks where they first were, not where they were
                  left (View, Default layout, does the same)
  --lang en|pl    the language of the texts: English or Polish (default: the locale's)
  --disasm        print the program view of FILE.hex from the hexadecimal address ADDR
                  (default 0000) for COUNT lines (default 22); --monitor 1:22 shows the
                  monitor of that board model and version from 8000H
  --help          show this help and exit
  --version       show the version and exit
</source>
        <translation>Użycie: tarnik [--console] [--sim [--model M] [--monitor V] [--history MB]]
              [--port N=ŚCIEŻKA]... [--reset-layout] [--lang en|pl] [PLIK.hex]
       tarnik --disasm [--monitor MODEL:WERSJA] PLIK.hex [ADR [LICZBA]]

Ładuje PLIK.hex, szuka płytki Tarnik na portach COM1 do COM4, a potem na obecnych
przejściówkach USB-szeregowych (/dev/ttyUSB*, /dev/ttyACM*), przesyła program do
monitora płytki i prowadzi go krok po kroku.

  --console       polecenia ze standardowego wejścia zamiast okna, jedno w wierszu:
                  %1
                  (help w konsoli mówi, co robi każde)
  --sim           symulowana płytka Tarnik, uruchomiona w debuggerze, jest na COM1:
                  sprzęt niepotrzebny. Okno pokazuje płytkę w dokach pod swoimi
                  panelami; konsola dodaje %2
  --model M       symulowana płytka: 1 Tarnik (domyślnie), 2 Tarnik-R, 3 Tarnik-S,
                  4 Tarnik-T
  --monitor V     wersja jej monitora: 22 (domyślnie), 23, 24 lub 30
  --history MB    najwięcej pamięci, jaką może zająć przeszłość symulowanej płytki
                  do cofania (domyślnie 64); najstarsze porzuca się najpierw
  --port N=ŚCIEŻKA  urządzenie portu COM N (domyślnie /dev/ttyS&lt;N-1&gt;), np.
                  1=/dev/ttyUSB0; gdy port jest podany, nie szuka się przejściówek USB
  --reset-layout  doki płytki w oknie tam, gdzie były na początku, a nie tam, gdzie
                  je zostawiono (View, Default layout, robi to samo)
  --lang en|pl    język tekstów: angielski lub polski (domyślnie: język systemu)
  --disasm        wypisz okno programu dla PLIK.hex od szesnastkowego adresu ADR
                  (domyślnie 0000), LICZBA wierszy (domyślnie 22); --monitor 1:22
                  pokazuje od 8000H monitor płytki tego modelu i wersji
  --help          pokaż tę pomoc i zakończ
  --version       pokaż wersję i zakończ
</translation>
    </message>
    <message>
        <source>--history wants the megabytes the simulated board's past may take, 1 to 4096</source>
        <translation>--history wymaga liczby megabajtów, jaką może zająć przeszłość symulowanej płytki, od 1 do 4096</translation>
    </message>
    <message>
        <source>--port wants N=PATH with N from 1 to 32</source>
        <translation>--port wymaga N=ŚCIEŻKA z N od 1 do 32</translation>
    </message>
    <message>
        <source>--lang wants en or pl</source>
        <translation>--lang wymaga en lub pl</translation>
    </message>
    <message>
        <source>bad argument %1</source>
        <translation>błędny argument %1</translation>
    </message>
    <message>
        <source>%1: the window needs one; --console runs the debugger in this terminal</source>
        <translation>%1: okno go potrzebuje; --console uruchamia debugger w tym terminalu</translation>
    </message>
    <message>
        <source>cannot show the window: %1</source>
        <translation>nie można pokazać okna: %1</translation>
    </message>
    <message>
        <source>start the debugger as tarnik</source>
        <translation>uruchamiaj debugger jako tarnik</translation>
    </message>
    <message>
        <source>no display found (DISPLAY is not set)</source>
        <translation>nie znaleziono ekranu (zmienna DISPLAY nie jest ustawiona)</translation>
    </message>
    <message>
        <source>no display found (nothing answers on DISPLAY %1)</source>
        <translation>nie znaleziono ekranu (nic nie odpowiada na DISPLAY %1)</translation>
    </message>
    <message>
        <source>%1 is missing beside this program</source>
        <translation>brak %1 obok tego programu</translation>
    </message>
    <message>
        <source>cannot start %1: %2</source>
        <translation>nie można uruchomić %1: %2</translation>
    </message>
    <message>
        <source>an unexpected failure</source>
        <translation>nieoczekiwany błąd</translation>
    </message>
    <message>
        <source>Preparing a program written in assembler to be run.

Write the 8051 assembler program in a file name.asm and translate it with the TarnikAsm
assembler (tarnikasm name.asm). The assembler writes two files beside the source: name.hex,
the program in Intel HEX format, and name.lst, the listing with addresses, code and error
messages. The file name.hex is written only when the program had no errors.

About the Tarnik program.

File &gt; Open opens a HEX file; it can also be given as the first parameter on the command
line (tarnik name.hex), and it is opened as soon as the window shows.
Once the file is open, the program looks for the Tarnik board on ports COM1 to COM4 in turn,
reads its monitor's version, sends the program to the board's RAM and starts it in
stepping mode: the program stops at its first instruction, at address 0000H.

The commands of the Run menu:
  Reset (F6) - sends the program again and goes back to its start;
  Step (Ctrl+F7) - runs one instruction;
  Step over (F8) - as Step, but a subroutine call (LCALL, ACALL) runs as a
    whole;
  Step over Tarnik subroutines (F7) - as Step, but only calls of the monitor's
    subroutines (addresses from 8000H) run as a whole;
  Next line (Shift+F7) - runs the program up to the next line, e.g. to the end of a loop;
  Run (F9) - runs the program at full speed.
After Run the program works without the debugger's control; to get it back, press the
board's [RESET ROM] key, then the Reset button in the program.
Next line in the monitor's subroutines (in the EPROM, from 8000H) runs step by
step and so takes many times longer than in a program in RAM.
The stack window shows XX in place of the four bytes above the stack pointer, which
the monitor uses, and of addresses outside the internal RAM (from 80H).

Limits of Tarnik's stepping.

The board's monitor takes part of the microcontroller's resources:
  - the INT0 interrupt: at address 0003H the monitor writes an LJMP to its own stepping
    routine, so the program must begin with an LJMP to address 0006H
    or later;
  - 4 bytes of the stack above SP, so SP may be at most 7BH;
  - Timer 2 runs at full speed during stepping too;
  - the interrupt priority register IP is not controlled;
  - the RAM from 7F00H to 7FFFH belongs to the monitor;
  - the serial port and Timer 1 carry the link with the computer.

Versions of the program.

  3.00  25.09.2002  first version
  3.0.1 14.02.2003  looks for the board on ports COM1 - COM4
  3.0.2 03.10.2003  the Step over Tarnik subroutines command
  3.0.3 22.04.2004  monitors 2.3 and 2.4
  3.0.4 09.03.2005  Tarnik-R, Tarnik-S and Tarnik-T boards
  3.0.5 17.10.2005  monitor 3.0, a warning when the stack runs short
</source>
        <translation>Przygotowanie, napisanego w asemblerze, programu do uruchomienia.

Program w asemblerze 8051 zapisz w pliku nazwa.asm i przetłumacz go asemblerem TarnikAsm
(tarnikasm nazwa.asm). Asembler zapisuje obok źródła dwa pliki: nazwa.hex, czyli program
w formacie Intel HEX, i nazwa.lst, czyli listing z adresami, kodem i komunikatami o
błędach. Plik nazwa.hex powstaje tylko wtedy, gdy w programie nie było błędów.

Opis programu Tarnik.

Plik HEX otwiera polecenie File &gt; Open; można go też podać jako pierwszy parametr w
wierszu poleceń (tarnik nazwa.hex), a zostanie otwarty zaraz po pokazaniu okna.
Po otwarciu pliku program szuka płytki Tarnik kolejno na portach COM1 do COM4, odczytuje
wersję jej monitora, przesyła program do pamięci RAM płytki i uruchamia go w trybie
pracy krokowej: program zatrzymuje się na pierwszej instrukcji, pod adresem 0000H.

Polecenia menu Run:
  Reset (F6) - ponowne przesłanie programu i powrót do jego początku;
  Step (Ctrl+F7) - wykonanie jednej instrukcji;
  Step over (F8) - jak Step, ale wywołanie podprogramu (LCALL, ACALL) wykonuje się w
    całości;
  Step over Tarnik subroutines (F7) - jak Step, ale w całości wykonują się tylko
    wywołania podprogramów monitora (adresy od 8000H);
  Next line (Shift+F7) - wykonanie programu aż do następnej linii, np. do końca pętli;
  Run (F9) - uruchomienie programu z pełną szybkością.
Po poleceniu Run program pracuje bez kontroli debuggera; aby ją odzyskać, naciśnij na
płytce przycisk [RESET ROM], a potem w programie przycisk Reset.
Next line w podprogramach monitora (w pamięci EPROM, od 8000H) jest wykonywane krok po
kroku i dlatego trwa wielokrotnie dłużej niż w programie w pamięci RAM.
Okno stosu pokazuje XX w miejscu czterech bajtów powyżej wskaźnika stosu, których
używa monitor, oraz adresów spoza wewnętrznej pamięci RAM (od 80H).

Ograniczenia pracy krokowej Tarnik.

Monitor płytki zajmuje część zasobów mikrokontrolera:
  - przerwanie INT0: pod adresem 0003H monitor wpisuje skok LJMP do swojej obsługi
    pracy krokowej, dlatego program musi zaczynać się instrukcją LJMP do adresu 0006H
    lub dalszego;
  - 4 bajty stosu powyżej wskaźnika SP, dlatego SP może wynosić najwyżej 7BH;
  - Timer 2 pracuje z pełną szybkością także podczas pracy krokowej;
  - rejestr priorytetów przerwań IP nie jest kontrolowany;
  - pamięć RAM od 7F00H do 7FFFH należy do monitora;
  - port szeregowy i Timer 1 służą do łączności z komputerem.

Kolejne wersje programu.

  3.00  25.09.2002  pierwsza wersja
  3.0.1 14.02.2003  wyszukiwanie płytki na portach COM1 - COM4
  3.0.2 03.10.2003  polecenie Step over Tarnik subroutines
  3.0.3 22.04.2004  monitory 2.3 i 2.4
  3.0.4 09.03.2005  płytki Tarnik-R, Tarnik-S i Tarnik-T
  3.0.5 17.10.2005  monitor 3.0, ostrzeżenie o braku miejsca na stosie
</translation>
    </message>
    <message>
        <source>Version 4.0.1</source>
        <translation>Wersja 4.0.1</translation>
    </message>
    <message>
        <source>Tarnik board software</source>
        <translation>Oprogramowanie płytki Tarnik</translation>
    </message>
    <message>
        <source>&amp;Open  </source>
        <translation>&amp;Otwórz  </translation>
    </message>
    <message>
        <source>Open a file</source>
        <translation>Otwórz plik</translation>
    </message>
    <message>
        <source>&amp;Reset</source>
        <translation>&amp;Reset</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Step &amp;over                </source>
        <translation>Krok &amp;ponad                </translation>
    </message>
    <message>
        <source>Step over                </source>
        <translation>Krok ponad podprogramem                </translation>
    </message>
    <message>
        <source>Step over Tarnik subroutines     </source>
        <translation>Krok ponad podprogramami Tarnik     </translation>
    </message>
    <message>
        <source>Step over Tarnik subroutines    </source>
        <translation>Krok ponad podprogramami Tarnik    </translation>
    </message>
    <message>
        <source>&amp;Step</source>
        <translation>&amp;Krok</translation>
    </message>
    <message>
        <source>Step</source>
        <translation>Krok</translation>
    </message>
    <message>
        <source>&amp;Next line     </source>
        <translation>&amp;Następna linia     </translation>
    </message>
    <message>
        <source>To the next line</source>
        <translation>Do następnej linii</translation>
    </message>
    <message>
        <source>Step &amp;back</source>
        <translation>Krok &amp;wstecz</translation>
    </message>
    <message>
        <source>Step back: the board as it was before the last step</source>
        <translation>Krok wstecz: płytka tak, jak przed ostatnim krokiem</translation>
    </message>
    <message>
        <source>&amp;Run    </source>
        <translation>&amp;Uruchom    </translation>
    </message>
    <message>
        <source>Run</source>
        <translation>Uruchom</translation>
    </message>
    <message>
        <source>Run bac&amp;k</source>
        <translation>Uruchom w&amp;stecz</translation>
    </message>
    <message>
        <source>Run back to the last breakpoint before, or to where the recording starts</source>
        <translation>Wstecz do ostatniej wcześniejszej pułapki albo do początku nagrania</translation>
    </message>
    <message>
        <source>Run to &amp;cursor</source>
        <translation>Uruchom do &amp;kursora</translation>
    </message>
    <message>
        <source>Run to the line chosen</source>
        <translation>Uruchom do wybranej linii</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Zatrzymaj</translation>
    </message>
    <message>
        <source>Stop the program running on the board</source>
        <translation>Zatrzymaj program działający na płytce</translation>
    </message>
    <message>
        <source>Toggle &amp;breakpoint</source>
        <translation>Przełącz &amp;pułapkę</translation>
    </message>
    <message>
        <source>Set or clear a breakpoint on the line chosen</source>
        <translation>Ustaw lub usuń pułapkę w wybranej linii</translation>
    </message>
    <message>
        <source>Brea&amp;kpoints...</source>
        <translation>P&amp;ułapki...</translation>
    </message>
    <message>
        <source>The breakpoints: enable, disable, delete</source>
        <translation>Pułapki: włącz, wyłącz, usuń</translation>
    </message>
    <message>
        <source>&amp;Exit  </source>
        <translation>&amp;Koniec  </translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Koniec</translation>
    </message>
    <message>
        <source>&amp;Help         </source>
        <translation>&amp;Pomoc         </translation>
    </message>
    <message>
        <source>About the program</source>
        <translation>Opis programu</translation>
    </message>
    <message>
        <source>Ab&amp;out      </source>
        <translation>O p&amp;rogramie      </translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>cannot write the trace: %1</source>
        <translation>nie można zapisać śladu: %1</translation>
    </message>
    <message>
        <source>unknown command: %1 (reset, key K, press K, release K, adc N V, pin P L)</source>
        <translation>nieznane polecenie: %1 (reset, key K, press K, release K, adc N V, pin P L)</translation>
    </message>
    <message>
        <source>cannot load the board panel: tarnik-board-panel.so is missing beside this program</source>
        <translation>nie można załadować panelu płytki: obok tego programu brak tarnik-board-panel.so</translation>
    </message>
    <message>
        <source>cannot load the board panel: %1</source>
        <translation>nie można załadować panelu płytki: %1</translation>
    </message>
    <message>
        <source>%1 holds no board panel</source>
        <translation>%1 nie zawiera panelu płytki</translation>
    </message>
    <message>
        <source>%1 wants a value</source>
        <translation>%1 wymaga wartości</translation>
    </message>
    <message>
        <source>%1: the window needs one; without --gui the board is served all the same</source>
        <translation>%1: okno go potrzebuje; bez --gui płytka i tak jest obsługiwana</translation>
    </message>
    <message>
        <source>there is no monitor %1.%2 for the %3 board</source>
        <translation>nie ma monitora %1.%2 dla płytki %3</translation>
    </message>
    <message>
        <source>cannot write %1: %2</source>
        <translation>nie można zapisać %1: %2</translation>
    </message>
    <message>
        <source>%1: the program reaches %2H, where the monitor's EPROM is (8000H-FFFFH)</source>
        <translation>%1: program sięga do %2H, gdzie leży EPROM monitora (8000H-FFFFH)</translation>
    </message>
    <message>
        <source>%1: the program reaches %2H, in the monitor's own RAM (7F00H-7FFFH)</source>
        <translation>%1: program sięga do %2H, do własnej pamięci RAM monitora (7F00H-7FFFH)</translation>
    </message>
    <message>
        <source>Usage: tarnik-board [--model 1|2|3|4] [--monitor 22|23|24|30] [--link PATH]
                    [--speed real|max] [--load FILE.hex] [--run] [--lcd] [--io]
                    [--dac FILE.csv] [--gui] [--faults drop=P,corrupt=P] [--seed N]
                    [--lang en|pl]
       tarnik-board --trace N FILE.hex

Serves a simulated Tarnik board on a pseudo-terminal: an 8051 at 11.0592 MHz with its
monitor in EPROM, 32 KB of RAM, a 2 x 16 LCD, 16 keys, an 8255 with a stepper motor, an
8-digit 7-segment display and A/D and D/A converters. The first line of output is the
path of the board's serial line; connect the debugger with tarnik --port 1=PATH. It
serves until standard input ends or it is interrupted.

  --model M      1 Tarnik (the default), 2 Tarnik-R, 3 Tarnik-S, 4 Tarnik-T
  --monitor V    the monitor's version: 22 (the default), 23, 24 or 30
  --link PATH    PATH becomes a symbolic link to the serial line
  --speed S      real: 921,600 machine cycles a second (the default); max: as fast as
                 the PC goes, for programs that run long (a timer's seconds, a
                 long count) with --load and --run; while the debugger talks to the
                 board, it keeps to real time so that the monitor understands it
  --load FILE    puts the program into the RAM, as a download does
  --run          starts the program, as command R does
  --lcd          prints LCD "&lt;line 1&gt;" "&lt;line 2&gt;" whenever the display changes
  --io           prints 7SEG "&lt;8 digits&gt;", PPI A=.. B=.. C=.. (the 8255's pins) and
                 DAC HH whenever what they show changes
  --dac FILE     writes every change of the D/A converter to FILE as microseconds,value
  --gui          shows the board in a window: its LCD, keys, LEDs, reset key, 7-segment
                 display, 8255 pins and switches, stepper motor, scope and knobs
  --faults F     loses (drop) or damages one bit of (corrupt) each reply with chance P
  --seed N       makes the faults repeatable
  --lang L       the language of the messages and the window: en or pl (default: the
                 locale's)
  --trace N FILE runs FILE.hex from 0000H for N instructions and prints the state after
                 each: PC=XXXX A=XX B=XX PSW=XX SP=XX DPTR=XXXX R0..R7=XX...XX
                 IRAM=XXXXXXXX CYC=n (IRAM the CRC-32 of internal RAM 00H-7FH)
  --help         show this help and exit
  --version      show the version and exit

Standard input, one command a line: reset (the reset key), key K (key K pressed for
100 ms), press K, release K (K is 0-9, A-D, ENT or ESC), adc N V (knob N, 0-6, turned
to V, 0-255), pin P L (the switch on pin P, PA0-PC7, set to L, 0 or 1).
Exit status: 0 when the board was served, 2 when it could not start.
</source>
        <translation>Użycie: tarnik-board [--model 1|2|3|4] [--monitor 22|23|24|30] [--link ŚCIEŻKA]
                    [--speed real|max] [--load PLIK.hex] [--run] [--lcd] [--io]
                    [--dac PLIK.csv] [--gui] [--faults drop=P,corrupt=P] [--seed N]
                    [--lang en|pl]
       tarnik-board --trace N PLIK.hex

Obsługuje symulowaną płytkę Tarnik na pseudoterminalu: 8051 z zegarem 11,0592 MHz z
monitorem w EPROMie, 32 KB RAM, wyświetlacz LCD 2 x 16, 16 klawiszy, 8255 z silnikiem
krokowym, 8-cyfrowy wyświetlacz 7-segmentowy oraz przetworniki A/C i C/A. Pierwszy
wiersz wyjścia to ścieżka łącza szeregowego płytki; podłącz debugger przez
tarnik --port 1=ŚCIEŻKA. Płytka działa, dopóki nie skończy się standardowe wejście
albo nie zostanie przerwana.

  --model M      1 Tarnik (domyślnie), 2 Tarnik-R, 3 Tarnik-S, 4 Tarnik-T
  --monitor V    wersja monitora: 22 (domyślnie), 23, 24 lub 30
  --link ŚCIEŻKA ŚCIEŻKA staje się dowiązaniem symbolicznym do łącza szeregowego
  --speed S      real: 921 600 cykli maszynowych na sekundę (domyślnie); max: tak
                 szybko, jak pozwala PC, dla programów, które działają długo (sekundy
                 timera, długie liczenie), z --load i --run; gdy debugger rozmawia z
                 płytką, trzyma się czasu rzeczywistego, by monitor go rozumiał
  --load PLIK    umieszcza program w RAM, jak przy przesłaniu
  --run          uruchamia program, jak polecenie R
  --lcd          wypisuje LCD "&lt;wiersz 1&gt;" "&lt;wiersz 2&gt;" przy każdej zmianie wyświetlacza
  --io           wypisuje 7SEG "&lt;8 cyfr&gt;", PPI A=.. B=.. C=.. (wyprowadzenia 8255) i
                 DAC HH przy każdej zmianie tego, co pokazują
  --dac PLIK     zapisuje każdą zmianę przetwornika C/A do PLIKU jako mikrosekundy,wartość
  --gui          pokazuje płytkę w oknie: LCD, klawisze, diody, klawisz reset, wyświetlacz
                 7-segmentowy, wyprowadzenia i przełączniki 8255, silnik, oscyloskop i pokrętła
  --faults F     gubi (drop) lub psuje jeden bit (corrupt) każdej odpowiedzi z szansą P
  --seed N       czyni błędy powtarzalnymi
  --lang L       język komunikatów i okna: en lub pl (domyślnie: język systemu)
  --trace N PLIK wykonuje PLIK.hex od 0000H przez N instrukcji i wypisuje stan po
                 każdej: PC=XXXX A=XX B=XX PSW=XX SP=XX DPTR=XXXX R0..R7=XX...XX
                 IRAM=XXXXXXXX CYC=n (IRAM to CRC-32 wewnętrznej pamięci RAM 00H-7FH)
  --help         pokaż tę pomoc i zakończ
  --version      pokaż wersję i zakończ

Standardowe wejście, jedno polecenie w wierszu: reset (klawisz reset), key K (klawisz
K wciśnięty na 100 ms), press K, release K (K to 0-9, A-D, ENT lub ESC), adc N V
(pokrętło N, 0-6, ustawione na V, 0-255), pin P L (przełącznik na wyprowadzeniu P,
PA0-PC7, ustawiony na L, 0 lub 1).
Kod wyjścia: 0, gdy płytka była obsługiwana, 2, gdy nie mogła wystartować.
</translation>
    </message>
    <message>
        <source>a line of more than %1 characters, no command: ignored (%2)</source>
        <translation>wiersz dłuższy niż %1 znaków, nie polecenie: pominięty (%2)</translation>
    </message>
    <message>
        <source>--trace wants N FILE.hex</source>
        <translation>--trace wymaga N PLIK.hex</translation>
    </message>
    <message>
        <source>LCD hint: the program chose the LCD's 4-bit interface (a function set with bit 4 clear, such as 28H). This board wires all 8 data lines, so from now on the LCD takes every byte as two writes on D7-D4, high nibble first. For two lines on the 8-bit bus, use 38H.</source>
        <translation>Wskazówka LCD: program wybrał 4-bitowy interfejs LCD (function set z wyzerowanym bitem 4, np. 28H). Ta płytka łączy wszystkie 8 linii danych, więc od teraz LCD bierze każdy bajt jako dwa zapisy na D7-D4, starsza połówka najpierw. Dla dwóch wierszy na 8-bitowej szynie użyj 38H.</translation>
    </message>
    <message>
        <source>LCD hint: line 2 starts at 40H. In two-line mode the addresses 28H-3FH (decimal 40 is 28H) and 68H-7FH are on neither line, and what is written there shows nowhere.</source>
        <translation>Wskazówka LCD: wiersz 2 zaczyna się od 40H. W trybie dwuwierszowym adresy 28H-3FH (dziesiętne 40 to 28H) i 68H-7FH nie leżą na żadnym wierszu, a to, co się tam zapisze, nigdzie się nie pokazuje.</translation>
    </message>
    <message>
        <source>ENT on the board</source>
        <translation>ENT na płytce</translation>
    </message>
    <message>
        <source>ENT or ESC on the board</source>
        <translation>ENT lub ESC na płytce</translation>
    </message>
    <message>
        <source>a key on the board</source>
        <translation>klawisz na płytce</translation>
    </message>
    <message>
        <source>a number typed on the board's keys and ENT</source>
        <translation>liczbę wpisaną klawiszami płytki i ENT</translation>
    </message>
    <message>
        <source>cannot open a pseudo-terminal</source>
        <translation>nie można otworzyć pseudoterminala</translation>
    </message>
    <message>
        <source>cannot set up the pseudo-terminal</source>
        <translation>nie można ustawić pseudoterminala</translation>
    </message>
    <message>
        <source>cannot open the pseudo-terminal's line</source>
        <translation>nie można otworzyć łącza pseudoterminala</translation>
    </message>
    <message>
        <source>cannot link %1</source>
        <translation>nie można utworzyć dowiązania %1</translation>
    </message>
    <message>
        <source>cannot make a pipe</source>
        <translation>nie można utworzyć potoku</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>nie można odczytać %1: %2</translation>
    </message>
    <message>
        <source>%1 is a submission: not overwritten</source>
        <translation>%1 to praca ucznia: nie zostanie nadpisana</translation>
    </message>
    <message>
        <source>%1 is no file: not overwritten</source>
        <translation>%1 to nie plik: nie zostanie nadpisany</translation>
    </message>
    <message>
        <source>%1 exists and is no report of tarnik-grade: not overwritten (--force overwrites it)</source>
        <translation>%1 istnieje i nie jest raportem tarnik-grade: nie zostanie nadpisany (--force go nadpisuje)</translation>
    </message>
    <message>
        <source>cannot make the folder %1</source>
        <translation>nie można utworzyć folderu %1</translation>
    </message>
    <message>
        <source>Alike, once labels, comments and layout are set aside: %1</source>
        <translation>Podobne po pominięciu etykiet, komentarzy i układu: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>brak</translation>
    </message>
    <message>
        <source>1 pair</source>
        <translation>1 para</translation>
    </message>
    <message>
        <source>%1 pairs</source>
        <translation>par: %1</translation>
    </message>
    <message>
        <source>%1 and %2: %3% (lines %4 and %5)</source>
        <translation>%1 i %2: %3% (wiersze %4 i %5)</translation>
    </message>
    <message>
        <source>%1: no reference solution named (solutions = ["..."])</source>
        <translation>%1: nie wskazano rozwiązania wzorcowego (solutions = ["..."])</translation>
    </message>
    <message>
        <source>%1: %2 of %3 points</source>
        <translation>%1: %2 z %3 pkt</translation>
    </message>
    <message>
        <source>%1: FAILED</source>
        <translation>%1: NIEZALICZONE</translation>
    </message>
    <message>
        <source>%1 is refused: its own solution does not get every point</source>
        <translation>%1 odrzucone: jego własne rozwiązanie nie dostaje wszystkich punktów</translation>
    </message>
    <message>
        <source>--check-exercise takes one exercise file</source>
        <translation>--check-exercise przyjmuje jeden plik zadania</translation>
    </message>
    <message>
        <source>--public takes one exercise file</source>
        <translation>--public przyjmuje jeden plik zadania</translation>
    </message>
    <message>
        <source>--explain takes one exercise file</source>
        <translation>--explain przyjmuje jeden plik zadania</translation>
    </message>
    <message>
        <source>-j wants a number of jobs, 1 to 256</source>
        <translation>-j wymaga liczby zadań równoległych, od 1 do 256</translation>
    </message>
    <message>
        <source>bad argument %1 (a submission whose name begins with - goes after --)</source>
        <translation>błędny argument %1 (praca, której nazwa zaczyna się od -, idzie po --)</translation>
    </message>
    <message>
        <source>no exercise given</source>
        <translation>nie podano zadania</translation>
    </message>
    <message>
        <source>no submission given</source>
        <translation>nie podano żadnej pracy</translation>
    </message>
    <message>
        <source>cannot read %1: no such file</source>
        <translation>nie można odczytać %1: nie ma takiego pliku</translation>
    </message>
    <message>
        <source>%1 is no exercise file but a folder: an exercise is a .toml file</source>
        <translation>%1 to nie plik zadania, lecz folder: zadanie to plik .toml</translation>
    </message>
    <message>
        <source>%1 is no exercise file: an exercise is a .toml file</source>
        <translation>%1 to nie plik zadania: zadanie to plik .toml</translation>
    </message>
    <message>
        <source>%1 is larger than any exercise (over 1 MB)</source>
        <translation>%1 jest większy niż jakiekolwiek zadanie (ponad 1 MB)</translation>
    </message>
    <message>
        <source>the folder holds no .asm file</source>
        <translation>folder nie zawiera pliku .asm</translation>
    </message>
    <message>
        <source>the folder holds more than one .asm file</source>
        <translation>folder zawiera więcej niż jeden plik .asm</translation>
    </message>
    <message>
        <source>no such file</source>
        <translation>nie ma takiego pliku</translation>
    </message>
    <message>
        <source>not a source (.asm)</source>
        <translation>to nie źródło (.asm)</translation>
    </message>
    <message>
        <source>the program has assembly errors</source>
        <translation>program ma błędy asemblacji</translation>
    </message>
    <message>
        <source>not loaded: the program reaches %1H, where the monitor's EPROM is (8000H-FFFFH)</source>
        <translation>nie załadowany: program sięga do %1H, gdzie leży EPROM monitora (8000H-FFFFH)</translation>
    </message>
    <message>
        <source>not loaded: the program reaches %1H, in the monitor's own RAM (7F00H-7FFFH)</source>
        <translation>nie załadowany: program sięga do %1H, do własnej pamięci RAM monitora (7F00H-7FFFH)</translation>
    </message>
    <message>
        <source>cannot be read</source>
        <translation>nie da się odczytać</translation>
    </message>
    <message>
        <source>larger than any exercise (over 4 MB)</source>
        <translation>większy niż jakiekolwiek zadanie (ponad 4 MB)</translation>
    </message>
    <message>
        <source>empty submission</source>
        <translation>pusta praca</translation>
    </message>
    <message>
        <source>not a text file</source>
        <translation>to nie plik tekstowy</translation>
    </message>
    <message>
        <source>a symbolic link to a file outside its folder: not read</source>
        <translation>dowiązanie symboliczne do pliku spoza jego folderu: nie czytane</translation>
    </message>
    <message>
        <source>LCD line %1</source>
        <translation>LCD wiersz %1</translation>
    </message>
    <message>
        <source>7-segment display</source>
        <translation>wyświetlacz 7-segmentowy</translation>
    </message>
    <message>
        <source>D/A converter</source>
        <translation>przetwornik C/A</translation>
    </message>
    <message>
        <source>stepper</source>
        <translation>silnik krokowy</translation>
    </message>
    <message>
        <source>%1 degrees</source>
        <translation>%1 stopni</translation>
    </message>
    <message>
        <source>the program has no label %1</source>
        <translation>program nie ma etykiety %1</translation>
    </message>
    <message>
        <source>at %1 ms: </source>
        <translation>po %1 ms: </translation>
    </message>
    <message>
        <source>at %1 ms</source>
        <translation>po %1 ms</translation>
    </message>
    <message>
        <source>a look</source>
        <translation>sprawdzenie</translation>
    </message>
    <message>
        <source>the test had ended</source>
        <translation>test się już skończył</translation>
    </message>
    <message>
        <source>never reached %1 (%2) within %3 ms: the program was at %4</source>
        <translation>nie dotarł do %1 (%2) w ciągu %3 ms: program był w %4</translation>
    </message>
    <message>
        <source>%1, in %2</source>
        <translation>%1, w %2</translation>
    </message>
    <message>
        <source>%1, in %2 called from %3</source>
        <translation>%1, w %2 wywołanym z %3</translation>
    </message>
    <message>
        <source>%1, in the monitor</source>
        <translation>%1, w monitorze</translation>
    </message>
    <message>
        <source>Tests (%1 points):</source>
        <translation>Testy (%1 pkt):</translation>
    </message>
    <message>
        <source>%1 point</source>
        <translation>%1 pkt</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 pkt</translation>
    </message>
    <message>
        <source>     given: %1</source>
        <translation>     dane: %1</translation>
    </message>
    <message>
        <source>     shows: %1</source>
        <translation>     pokazuje: %1</translation>
    </message>
    <message>
        <source>knob %1 at %2</source>
        <translation>pokrętło %1 na %2</translation>
    </message>
    <message>
        <source>switch %1 high</source>
        <translation>przełącznik %1 w górze</translation>
    </message>
    <message>
        <source>switch %1 low</source>
        <translation>przełącznik %1 w dole</translation>
    </message>
    <message>
        <source>keys</source>
        <translation>klawisze</translation>
    </message>
    <message>
        <source>runs until %1 (at most %2)</source>
        <translation>działa do %1 (najwyżej %2)</translation>
    </message>
    <message>
        <source>runs %1</source>
        <translation>działa %1</translation>
    </message>
    <message>
        <source>runs %1 after them</source>
        <translation>działa %1 po nich</translation>
    </message>
    <message>
        <source>LCD line %1: "%2"</source>
        <translation>LCD wiersz %1: "%2"</translation>
    </message>
    <message>
        <source>LCD line %1 matches %2</source>
        <translation>LCD wiersz %1 pasuje do %2</translation>
    </message>
    <message>
        <source>RAM %1 = %2</source>
        <translation>RAM %1 = %2</translation>
    </message>
    <message>
        <source>external RAM %1 = %2</source>
        <translation>zewnętrzna RAM %1 = %2</translation>
    </message>
    <message>
        <source>7-segment display: "%1"</source>
        <translation>wyświetlacz 7-segmentowy: "%1"</translation>
    </message>
    <message>
        <source>D/A converter = %1</source>
        <translation>przetwornik C/A = %1</translation>
    </message>
    <message>
        <source>the stepper turned %1 degrees</source>
        <translation>silnik obrócony o %1 stopni</translation>
    </message>
    <message>
        <source>at %1: </source>
        <translation>po %1: </translation>
    </message>
    <message>
        <source>knob %1 to %2</source>
        <translation>pokrętło %1 na %2</translation>
    </message>
    <message>
        <source>key %1 held down</source>
        <translation>klawisz %1 wciśnięty</translation>
    </message>
    <message>
        <source>key %1 let go</source>
        <translation>klawisz %1 puszczony</translation>
    </message>
    <message>
        <source>1 more test is checked when the class is graded.</source>
        <translation>Jeszcze 1 test jest sprawdzany przy ocenianiu klasy.</translation>
    </message>
    <message>
        <source>%1 more tests are checked when the class is graded.</source>
        <translation>Jeszcze %1 testów jest sprawdzanych przy ocenianiu klasy.</translation>
    </message>
    <message>
        <source>passed</source>
        <translation>zaliczony</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>NIEZALICZONY</translation>
    </message>
    <message>
        <source>Points: %1 of %2</source>
        <translation>Punkty: %1 z %2</translation>
    </message>
    <message>
        <source>%1: expected %2, got %3</source>
        <translation>%1: oczekiwano %2, jest %3</translation>
    </message>
    <message>
        <source>Exercise</source>
        <translation>Zadanie</translation>
    </message>
    <message>
        <source>%1 tests, %2 points, %3 submission</source>
        <translation>testy: %1, punkty: %2, prace: %3</translation>
    </message>
    <message>
        <source>%1 tests, %2 points, %3 submissions</source>
        <translation>testy: %1, punkty: %2, prace: %3</translation>
    </message>
    <message>
        <source>student</source>
        <translation>uczeń</translation>
    </message>
    <message>
        <source>points</source>
        <translation>punkty</translation>
    </message>
    <message>
        <source>assembly errors</source>
        <translation>błędy asemblacji</translation>
    </message>
    <message>
        <source>pass</source>
        <translation>zal.</translation>
    </message>
    <message>
        <source>FAIL</source>
        <translation>NIEZAL.</translation>
    </message>
    <message>
        <source>Passed:</source>
        <translation>Zaliczyli:</translation>
    </message>
    <message>
        <source>The program has assembly errors:</source>
        <translation>Program ma błędy asemblacji:</translation>
    </message>
    <message>
        <source>Usage: tarnik-grade EXERCISE.toml [-j N] [--csv FILE] [--junit FILE] [--html FILE]
                    [--feedback DIR] [--similar] [--force] [--strict] [--lang en|pl]
                    [--] SUBMISSION...
       tarnik-grade --explain EXERCISE.toml
       tarnik-grade --check-exercise EXERCISE.toml
       tarnik-grade --public EXERCISE.toml &gt; STUDENTS.toml

Runs each submission through the exercise's tests on the simulated Tarnik board, in the
board's own time, and says how each did. A submission is a .asm file (the student is its
name) or a folder holding one (the folder's name); it is assembled in memory, nothing of
the student's is written. With one submission: each test, passed or not, and what
differed. docs/exercises.md tells how to write an exercise.

  -j N           runs N submissions at once (default: one for each core)
  --csv FILE     student, each test's points and the total, a line each
  --junit FILE   a test case for each student and test, as CI tools read them
  --html FILE    one page: the table, and each failing test with its difference
  --feedback DIR one page for each student, with their own tests only, to hand back
  --similar      lists the submissions that are alike once labels, comments and layout
                 are set aside, with the lines that match: a hint to look closer
  --force        overwrites an output file that is no report of tarnik-grade's
  --strict       exit status 1 when a submission did not earn every point (for CI)
  --             what follows is a submission, whatever its name (-anna.asm)
  --explain      the exercise's task and what each test gives the board and expects
  --check-exercise  the exercise's warnings, and its reference solutions (solutions =
                 [...]) run through it: each must get every point
  --public       the exercise without its hidden tests (hidden = true), to hand out
  --lang L       the language of the messages and reports: en or pl (default: the
                 locale's)
  --help         show this help and exit
  --version      show the version and exit

Exit status: 0 when the submissions were checked (whatever their points; with --strict,
1 when one did not earn every point), 2 for a bad
exercise file (or one its own solution fails), no submission, or an output that cannot
or must not be written.
</source>
        <translation>Użycie: tarnik-grade ZADANIE.toml [-j N] [--csv PLIK] [--junit PLIK] [--html PLIK]
                    [--feedback FOLDER] [--similar] [--force] [--strict] [--lang en|pl]
                    [--] PRACA...
       tarnik-grade --explain ZADANIE.toml
       tarnik-grade --check-exercise ZADANIE.toml
       tarnik-grade --public ZADANIE.toml &gt; DLA_UCZNIÓW.toml

Przepuszcza każdą pracę przez testy zadania na symulowanej płytce Tarnik, w czasie samej
płytki, i mówi, jak każdej poszło. Praca to plik .asm (uczeń to jego nazwa) albo folder
z jednym takim plikiem (nazwa folderu); asembluje się ją w pamięci, niczego ucznia nie
zapisuje się na dysk. Przy jednej pracy: każdy test, zaliczony czy nie, i co się różniło.
docs/exercises.md mówi, jak napisać zadanie.

  -j N           sprawdza N prac naraz (domyślnie: po jednej na rdzeń)
  --csv PLIK     uczeń, punkty z każdego testu i suma, wiersz na ucznia
  --junit PLIK   przypadek testowy na każdego ucznia i test, jak czytają je narzędzia CI
  --html PLIK    jedna strona: tabela i każdy niezaliczony test z jego różnicą
  --feedback FOLDER  strona dla każdego ucznia, tylko z jego testami, do oddania
  --similar      wypisuje prace podobne po pominięciu etykiet, komentarzy i układu,
                 z pasującymi wierszami: wskazówka, by przyjrzeć się bliżej
  --force        nadpisuje plik wyjściowy, który nie jest raportem tarnik-grade
  --strict       kod wyjścia 1, gdy jakaś praca nie zdobyła wszystkich punktów (dla CI)
  --             to, co następuje, jest pracą, jakkolwiek się nazywa (-anna.asm)
  --explain      treść zadania i co każdy test daje płytce i czego oczekuje
  --check-exercise  ostrzeżenia zadania i jego rozwiązania wzorcowe (solutions =
                 [...]) przepuszczone przez nie: każde musi dostać wszystkie punkty
  --public       zadanie bez ukrytych testów (hidden = true), do rozdania
  --lang L       język komunikatów i raportów: en lub pl (domyślnie: język systemu)
  --help         pokaż tę pomoc i zakończ
  --version      pokaż wersję i zakończ

Kod wyjścia: 0, gdy prace zostały sprawdzone (bez względu na punkty; z --strict 1, gdy
któraś nie zdobyła wszystkich punktów), 2 przy błędnym pliku zadania (lub takim, którego
własne rozwiązanie nie przechodzi), braku pracy lub wyjściu, którego nie można lub nie
wolno zapisać.
</translation>
    </message>
    <message>
        <source>unknown key '%1' %2 (it takes %3)</source>
        <translation>nieznany klucz '%1' %2 (przyjmuje: %3)</translation>
    </message>
    <message>
        <source>%1 must be a whole number</source>
        <translation>%1 musi być liczbą całkowitą</translation>
    </message>
    <message>
        <source>%1 must be %2 to %3, not %4</source>
        <translation>%1 musi wynosić od %2 do %3, a nie %4</translation>
    </message>
    <message>
        <source>%1 must be a text in quotes</source>
        <translation>%1 musi być tekstem w cudzysłowie</translation>
    </message>
    <message>
        <source>%1 must be a list of texts, as ["...", "..."]</source>
        <translation>%1 musi być listą tekstów, jak ["...", "..."]</translation>
    </message>
    <message>
        <source>%1 takes at most %2 texts</source>
        <translation>%1 przyjmuje najwyżej %2 tekstów</translation>
    </message>
    <message>
        <source>%1 must be a table, as { ... = ... }</source>
        <translation>%1 musi być tabelą, jak { ... = ... }</translation>
    </message>
    <message>
        <source>%1 must be a list, as ["1", "2", "ENT"]</source>
        <translation>%1 musi być listą, jak ["1", "2", "ENT"]</translation>
    </message>
    <message>
        <source>%1: at most %2 keys a test, not %3</source>
        <translation>%1: najwyżej %2 klawiszy na test, a nie %3</translation>
    </message>
    <message>
        <source>no key '%1' on the board (0-9, A-D, ENT, ESC)</source>
        <translation>na płytce nie ma klawisza '%1' (0-9, A-D, ENT, ESC)</translation>
    </message>
    <message>
        <source>adc names knobs 0 to 6, not '%1'</source>
        <translation>adc nazywa pokrętła od 0 do 6, a nie '%1'</translation>
    </message>
    <message>
        <source>a knob</source>
        <translation>pokrętło</translation>
    </message>
    <message>
        <source>pins names PA0 to PC7, not '%1'</source>
        <translation>pins nazywa wyprowadzenia od PA0 do PC7, a nie '%1'</translation>
    </message>
    <message>
        <source>a pin</source>
        <translation>wyprowadzenie</translation>
    </message>
    <message>
        <source>an LCD line has 16 characters: "%1"</source>
        <translation>wiersz LCD ma 16 znaków: "%1"</translation>
    </message>
    <message>
        <source>ram takes the internal RAM's addresses, 00H to 7FH, not '%1'</source>
        <translation>ram przyjmuje adresy wewnętrznej pamięci RAM, od 00H do 7FH, a nie '%1'</translation>
    </message>
    <message>
        <source>a RAM byte</source>
        <translation>bajt RAM</translation>
    </message>
    <message>
        <source>no register '%1' (A, B, PSW, SP, DPL, DPH, DPTR, PC, R0-R7)</source>
        <translation>nie ma rejestru '%1' (A, B, PSW, SP, DPL, DPH, DPTR, PC, R0-R7)</translation>
    </message>
    <message>
        <source>xram takes the program's RAM, 0000H to 7EFFH, not '%1'</source>
        <translation>xram przyjmuje pamięć RAM programu, od 0000H do 7EFFH, a nie '%1'</translation>
    </message>
    <message>
        <source>an external RAM byte</source>
        <translation>bajt zewnętrznej pamięci RAM</translation>
    </message>
    <message>
        <source>in a [[test.step]]</source>
        <translation>w [[test.step]]</translation>
    </message>
    <message>
        <source>a step needs at_ms, its board time from the program's start</source>
        <translation>krok wymaga at_ms, czasu płytki od startu programu</translation>
    </message>
    <message>
        <source>test %1</source>
        <translation>test %1</translation>
    </message>
    <message>
        <source>in a [[test]]</source>
        <translation>w [[test]]</translation>
    </message>
    <message>
        <source>until names a label of the program or an address</source>
        <translation>until nazywa etykietę programu lub adres</translation>
    </message>
    <message>
        <source>hidden must be true or false</source>
        <translation>hidden musi być true lub false</translation>
    </message>
    <message>
        <source>steps are tables, each beginning with [[test.step]], at most %1 a test</source>
        <translation>kroki to tabele, każda zaczyna się od [[test.step]], najwyżej %1 na test</translation>
    </message>
    <message>
        <source>a step is a table that begins with [[test.step]]</source>
        <translation>krok to tabela, która zaczyna się od [[test.step]]</translation>
    </message>
    <message>
        <source>run_ms = 0: the program gets no time after the last input</source>
        <translation>run_ms = 0: program nie dostaje czasu po ostatnim wejściu</translation>
    </message>
    <message>
        <source>until and run_ms together: the test runs until %1 (at most max_ms); run_ms counts for nothing</source>
        <translation>until i run_ms razem: test działa do %1 (najwyżej max_ms); run_ms nic nie znaczy</translation>
    </message>
    <message>
        <source>max_ms without until: it counts only for a test that runs until a label; this one runs for run_ms</source>
        <translation>max_ms bez until: liczy się tylko w teście, który działa do etykiety; ten działa przez run_ms</translation>
    </message>
    <message>
        <source>display "%1" has %2 characters: the display's text has 8, one for each digit</source>
        <translation>display "%1" ma %2 znaków: tekst wyświetlacza ma 8, po jednym na cyfrę</translation>
    </message>
    <message>
        <source>the test expects nothing: every program that runs passes it</source>
        <translation>test niczego nie oczekuje: zalicza go każdy program, który działa</translation>
    </message>
    <message>
        <source>the file holds characters of the private use area (U+E000 on)</source>
        <translation>plik zawiera znaki z obszaru prywatnego użytku (od U+E000)</translation>
    </message>
    <message>
        <source>at the top</source>
        <translation>na początku pliku</translation>
    </message>
    <message>
        <source>the exercise has no tests: each begins with a line [[test]]</source>
        <translation>zadanie nie ma testów: każdy zaczyna się od wiersza [[test]]</translation>
    </message>
    <message>
        <source>a test is a table that begins with [[test]]</source>
        <translation>test to tabela, która zaczyna się od [[test]]</translation>
    </message>
    <message>
        <source>a count {n,m} with m below n</source>
        <translation>liczność {n,m} z m mniejszym niż n</translation>
    </message>
    <message>
        <source>^ and $ cannot be repeated</source>
        <translation>^ i $ nie mogą się powtarzać</translation>
    </message>
    <message>
        <source>nothing before %1 to repeat</source>
        <translation>przed %1 nie ma czego powtarzać</translation>
    </message>
    <message>
        <source>groups deeper than %1</source>
        <translation>grupy zagnieżdżone głębiej niż %1</translation>
    </message>
    <message>
        <source>(? other than (?: looks ahead or behind, which needs going back: not taken</source>
        <translation>(? inne niż (?: patrzy w przód lub wstecz, co wymaga cofania: nieprzyjmowane</translation>
    </message>
    <message>
        <source>a ( without its )</source>
        <translation>( bez swojego )</translation>
    </message>
    <message>
        <source>a \ at the end</source>
        <translation>\ na końcu</translation>
    </message>
    <message>
        <source>\x wants two hexadecimal digits</source>
        <translation>\x wymaga dwóch cyfr szesnastkowych</translation>
    </message>
    <message>
        <source>\%1 refers back to a group, which needs going back: not taken</source>
        <translation>\%1 odwołuje się do grupy, co wymaga cofania: nieprzyjmowane</translation>
    </message>
    <message>
        <source>\%1 (a word's edge) is not taken</source>
        <translation>\%1 (granica słowa) nie jest przyjmowane</translation>
    </message>
    <message>
        <source>no escape \%1</source>
        <translation>nie ma sekwencji \%1</translation>
    </message>
    <message>
        <source>a range in [ ] ends at a class</source>
        <translation>zakres w [ ] kończy się na klasie</translation>
    </message>
    <message>
        <source>a range in [ ] that runs backwards</source>
        <translation>zakres w [ ] biegnący wstecz</translation>
    </message>
    <message>
        <source>a [ without its ]</source>
        <translation>[ bez swojego ]</translation>
    </message>
    <message>
        <source>longer than %1 characters</source>
        <translation>dłuższy niż %1 znaków</translation>
    </message>
    <message>
        <source>too large: its repetitions come to more than %1 states</source>
        <translation>za duży: jego powtórzenia dają więcej niż %1 stanów</translation>
    </message>
    <message>
        <source>a ) without its (</source>
        <translation>) bez swojego (</translation>
    </message>
    <message>
        <source>BoardFound</source>
        <translation>Płytka znaleziona</translation>
    </message>
    <message>
        <source>RunningToLine</source>
        <translation>Praca do wiersza</translation>
    </message>
    <message>
        <source>Detached</source>
        <translation>Odłączony</translation>
    </message>
    <message>
        <source>DPTR: a text in code memory ending with 00H</source>
        <translation>DPTR: tekst w pamięci programu zakończony 00H</translation>
    </message>
    <message>
        <source>the text at the cursor; DPTR points after the 00H</source>
        <translation>tekst w miejscu kursora; DPTR wskazuje za 00H</translation>
    </message>
    <message>
        <source>A: a character</source>
        <translation>A: znak</translation>
    </message>
    <message>
        <source>the character at the cursor</source>
        <translation>znak w miejscu kursora</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>two hexadecimal digits at the cursor</source>
        <translation>dwie cyfry szesnastkowe w miejscu kursora</translation>
    </message>
    <message>
        <source>A: an LCD instruction</source>
        <translation>A: instrukcja LCD</translation>
    </message>
    <message>
        <source>sent to the LCD (80H line 1, C0H line 2, 01H clear, ...)</source>
        <translation>wysłana do LCD (80H wiersz 1, C0H wiersz 2, 01H czyszczenie, ...)</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>2 lines, 5 x 8 dots, display on, cursor off, moving right, cleared</source>
        <translation>2 wiersze, 5 x 8 punktów, wyświetlacz włączony, kursor wyłączony, przesuw w prawo, wyczyszczony</translation>
    </message>
    <message>
        <source>display off; the text is kept</source>
        <translation>wyświetlacz wyłączony; tekst zostaje</translation>
    </message>
    <message>
        <source>display cleared, cursor home</source>
        <translation>wyświetlacz wyczyszczony, kursor na początku</translation>
    </message>
    <message>
        <source>A = n (0 means 256)</source>
        <translation>A = n (0 oznacza 256)</translation>
    </message>
    <message>
        <source>waits n x 10 us (9.77 us each, plus the call)</source>
        <translation>czeka n x 10 us (po 9,77 us, plus wywołanie)</translation>
    </message>
    <message>
        <source>waits n ms (within 0.5 %)</source>
        <translation>czeka n ms (z dokładnością 0,5 %)</translation>
    </message>
    <message>
        <source>waits n x 100 ms (within 0.5 %)</source>
        <translation>czeka n x 100 ms (z dokładnością 0,5 %)</translation>
    </message>
    <message>
        <source>waits until ENT is pressed and released</source>
        <translation>czeka, aż ENT zostanie wciśnięty i puszczony</translation>
    </message>
    <message>
        <source>waits until ENT is pressed (not for its release)</source>
        <translation>czeka, aż ENT zostanie wciśnięty (nie czeka na puszczenie)</translation>
    </message>
    <message>
        <source>C = 1 when ENT is down now; does not wait</source>
        <translation>C = 1, gdy ENT jest teraz wciśnięty; nie czeka</translation>
    </message>
    <message>
        <source>waits for ENT (C = 0) or ESC (C = 1), pressed and released</source>
        <translation>czeka na ENT (C = 0) lub ESC (C = 1), wciśnięty i puszczony</translation>
    </message>
    <message>
        <source>waits for any key, pressed and released; A = its code</source>
        <translation>czeka na dowolny klawisz, wciśnięty i puszczony; A = jego kod</translation>
    </message>
    <message>
        <source>reads a decimal number from the keys, echoing the digits at the cursor, until ENT: R1:R0 = the number, C = 0. At most 5 digits; above 65535 the low 16 bits. ESC: C = 1, R1:R0 = 0</source>
        <translation>czyta liczbę dziesiętną z klawiszy, pokazując cyfry w miejscu kursora, aż do ENT: R1:R0 = liczba, C = 0. Najwyżej 5 cyfr; powyżej 65535 młodsze 16 bitów. ESC: C = 1, R1:R0 = 0</translation>
    </message>
    <message>
        <source>A: two BCD digits</source>
        <translation>A: dwie cyfry BCD</translation>
    </message>
    <message>
        <source>A = their value (42H gives 42)</source>
        <translation>A = ich wartość (42H daje 42)</translation>
    </message>
    <message>
        <source>A: a value</source>
        <translation>A: wartość</translation>
    </message>
    <message>
        <source>B = hundreds, A = tens and units as BCD (255 gives B = 2, A = 55H)</source>
        <translation>B = setki, A = dziesiątki i jedności w BCD (255 daje B = 2, A = 55H)</translation>
    </message>
    <message>
        <source>R1:R0, R3:R2</source>
        <translation>R1:R0, R3:R2</translation>
    </message>
    <message>
        <source>R3:R2:R1:R0 = R1:R0 x R3:R2 (32 bits)</source>
        <translation>R3:R2:R1:R0 = R1:R0 x R3:R2 (32 bity)</translation>
    </message>
    <message>
        <source>R2:R1:R0, A</source>
        <translation>R2:R1:R0, A</translation>
    </message>
    <message>
        <source>R3:R2:R1:R0 = R2:R1:R0 x A</source>
        <translation>R3:R2:R1:R0 = R2:R1:R0 x A</translation>
    </message>
    <message>
        <source>R1:R0, A</source>
        <translation>R1:R0, A</translation>
    </message>
    <message>
        <source>R1:R0 = quotient, A = remainder, C = 0. A = 0: C = 1 and nothing changes</source>
        <translation>R1:R0 = iloraz, A = reszta, C = 0. A = 0: C = 1 i nic się nie zmienia</translation>
    </message>
    <message>
        <source>R3:R2:R1:R0, R5:R4</source>
        <translation>R3:R2:R1:R0, R5:R4</translation>
    </message>
    <message>
        <source>R3:R2:R1:R0 = quotient, R5:R4 = remainder, C = 0. R5:R4 = 0: C = 1 and nothing changes</source>
        <translation>R3:R2:R1:R0 = iloraz, R5:R4 = reszta, C = 0. R5:R4 = 0: C = 1 i nic się nie zmienia</translation>
    </message>
    <message>
        <source>The program has errors: the report lists them.</source>
        <translation>Program ma błędy: raport je wypisuje.</translation>
    </message>
    <message>
        <source>The board does not have the program as it stands: the breakpoint is placed when it is loaded.</source>
        <translation>Płytka nie ma programu w obecnej postaci: pułapka zostanie ustawiona, gdy program zostanie załadowany.</translation>
    </message>
    <message>
        <source>there is no such key</source>
        <translation>nie ma takiego klawisza</translation>
    </message>
    <message>
        <source>which address? An address is 0 to FFFF: %1</source>
        <translation>który adres? Adres to od 0 do FFFF: %1</translation>
    </message>
    <message>
        <source>calls a subroutine in the same 2 KB block</source>
        <translation>wywołuje podprogram w tym samym bloku 2 KB</translation>
    </message>
    <message>
        <source>adds to A</source>
        <translation>dodaje do A</translation>
    </message>
    <message>
        <source>adds to A with the carry</source>
        <translation>dodaje do A z przeniesieniem</translation>
    </message>
    <message>
        <source>jumps within the same 2 KB block</source>
        <translation>skacze w obrębie tego samego bloku 2 KB</translation>
    </message>
    <message>
        <source>bitwise and (for C: and of bits)</source>
        <translation>iloczyn bitowy (dla C: iloczyn bitów)</translation>
    </message>
    <message>
        <source>calls a subroutine: the same as LCALL</source>
        <translation>wywołuje podprogram: to samo co LCALL</translation>
    </message>
    <message>
        <source>compares and jumps when not equal; CY = 1 when the first is smaller</source>
        <translation>porównuje i skacze, gdy różne; CY = 1, gdy pierwszy jest mniejszy</translation>
    </message>
    <message>
        <source>clears A or a bit</source>
        <translation>zeruje A lub bit</translation>
    </message>
    <message>
        <source>complements A or a bit</source>
        <translation>neguje A lub bit</translation>
    </message>
    <message>
        <source>decimal adjust of A after an addition of BCD numbers</source>
        <translation>korekcja dziesiętna A po dodaniu liczb BCD</translation>
    </message>
    <message>
        <source>decrements by 1</source>
        <translation>zmniejsza o 1</translation>
    </message>
    <message>
        <source>A / B: the quotient to A, the remainder to B</source>
        <translation>A / B: iloraz do A, reszta do B</translation>
    </message>
    <message>
        <source>decrements and jumps while not zero</source>
        <translation>zmniejsza i skacze, dopóki nie zero</translation>
    </message>
    <message>
        <source>increments by 1</source>
        <translation>zwiększa o 1</translation>
    </message>
    <message>
        <source>jumps when the bit is 1</source>
        <translation>skacze, gdy bit jest 1</translation>
    </message>
    <message>
        <source>jumps when the bit is 1, and clears it</source>
        <translation>skacze, gdy bit jest 1, i zeruje go</translation>
    </message>
    <message>
        <source>jumps when CY = 1</source>
        <translation>skacze, gdy CY = 1</translation>
    </message>
    <message>
        <source>jumps to A + DPTR</source>
        <translation>skacze do A + DPTR</translation>
    </message>
    <message>
        <source>jumps when the bit is 0</source>
        <translation>skacze, gdy bit jest 0</translation>
    </message>
    <message>
        <source>jumps when CY = 0</source>
        <translation>skacze, gdy CY = 0</translation>
    </message>
    <message>
        <source>jumps when A is not 0</source>
        <translation>skacze, gdy A nie jest 0</translation>
    </message>
    <message>
        <source>jumps when A is 0</source>
        <translation>skacze, gdy A jest 0</translation>
    </message>
    <message>
        <source>calls a subroutine anywhere in the 64 KB</source>
        <translation>wywołuje podprogram w dowolnym miejscu 64 KB</translation>
    </message>
    <message>
        <source>jumps anywhere in the 64 KB</source>
        <translation>skacze w dowolne miejsce 64 KB</translation>
    </message>
    <message>
        <source>copies a byte or a bit</source>
        <translation>kopiuje bajt lub bit</translation>
    </message>
    <message>
        <source>reads a byte of code memory (tables)</source>
        <translation>czyta bajt pamięci programu (tablice)</translation>
    </message>
    <message>
        <source>reads or writes external data memory (the board's RAM and chips)</source>
        <translation>czyta lub zapisuje zewnętrzną pamięć danych (RAM płytki i układy)</translation>
    </message>
    <message>
        <source>A x B: the low byte to A, the high byte to B</source>
        <translation>A x B: młodszy bajt do A, starszy do B</translation>
    </message>
    <message>
        <source>does nothing for a machine cycle</source>
        <translation>nic nie robi przez jeden cykl maszynowy</translation>
    </message>
    <message>
        <source>bitwise or (for C: or of bits)</source>
        <translation>suma bitowa (dla C: suma bitów)</translation>
    </message>
    <message>
        <source>takes a byte off the stack</source>
        <translation>zdejmuje bajt ze stosu</translation>
    </message>
    <message>
        <source>puts a byte on the stack</source>
        <translation>kładzie bajt na stos</translation>
    </message>
    <message>
        <source>returns from a subroutine</source>
        <translation>wraca z podprogramu</translation>
    </message>
    <message>
        <source>returns from an interrupt</source>
        <translation>wraca z przerwania</translation>
    </message>
    <message>
        <source>rotates A left</source>
        <translation>obraca A w lewo</translation>
    </message>
    <message>
        <source>rotates A left through CY</source>
        <translation>obraca A w lewo przez CY</translation>
    </message>
    <message>
        <source>rotates A right</source>
        <translation>obraca A w prawo</translation>
    </message>
    <message>
        <source>rotates A right through CY</source>
        <translation>obraca A w prawo przez CY</translation>
    </message>
    <message>
        <source>sets a bit to 1</source>
        <translation>ustawia bit na 1</translation>
    </message>
    <message>
        <source>jumps up to 127 bytes forward or 128 back</source>
        <translation>skacze do 127 bajtów w przód lub 128 wstecz</translation>
    </message>
    <message>
        <source>subtracts from A with the borrow in CY</source>
        <translation>odejmuje od A z pożyczką w CY</translation>
    </message>
    <message>
        <source>exchanges the two nibbles of A</source>
        <translation>zamienia połówki A</translation>
    </message>
    <message>
        <source>exchanges A with a byte</source>
        <translation>zamienia A z bajtem</translation>
    </message>
    <message>
        <source>exchanges the low nibbles of A and @Ri</source>
        <translation>zamienia młodsze połówki A i @Ri</translation>
    </message>
    <message>
        <source>bitwise exclusive or</source>
        <translation>bitowa różnica symetryczna (XOR)</translation>
    </message>
</context>
</TS>
