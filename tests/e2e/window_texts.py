"""The texts the window shows, as a user reads them: what the end-to-end checks expect to find."""
INVALID = "Zahl ungültig"
TEMPERATURES = ["Grad Celsius", "Grad Fahrenheit", "Grad Kelvin", "Grad Réaumur"]
LENGTHS_1 = ["Millimeter", "Zentimeter", "Zoll", "Fuß", "Yard", "Meter"]
LENGTHS_2 = ["Kilometer", "Engl. Meilen", "Nautische Meilen"]
WEIGHTS = ["Kilogramm", "Unzen", "engl. Pfund"]
TAB_TEXTS = ["Temperaturen", "Längen 1", "Längen 2", "Gewichte"]
INPUT_HINT = "Geben Sie hier den unzuwandelnden Wert ein"
RESULT_HINT = "Das Ergebnis der Umwandlung"
