#!/usr/bin/env python3
"""Children's texts of the thirteen bodies, in Italian and English.

Writes (replaces) the per-body entries of content/resources/Languages/Localized_it.txt
and Localized_en.txt: every line whose key starts with a body's lower-case name and an
underscore ("sun_", "mercury_", ...) is generated here and rewritten where it stands
(new keys at the end of the file); the rest of each file is kept. Every figure comes from content/facts.md.

    python3 tools/content/body_texts.py
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parents[2]
LANG = ROOT / "content" / "resources" / "Languages"

# key suffix -> (italian, english); "<br>" breaks a line.
BODIES = {
    "sun": {
        "name": ("Sole", "Sun"),
        "axis": ("67,2° rispetto alla Via Lattea", "67.2° to the Milky Way"),
        "radius": ("circa 696.000 km", "about 696,000 km"),
        "rotazione": ("25 giorni", "25 days"),
        "rivoluzione": ("200 km al secondo nella Via Lattea", "200 km per second around the Milky Way"),
        "distanza": ("150 milioni di km da noi", "150 million km from us"),
        "left_info_top": (
            "Il Sole è una stella: una palla enorme di gas caldissimo.<br>Ci dà luce e calore.<br>Tutti i pianeti gli girano intorno!",
            "The Sun is a star: a huge ball of very hot gas.<br>It gives us light and warmth.<br>All the planets go round it!"),
        "left_info_cur": (
            "Dentro il Sole entrano 1,3 milioni di Terre!<br>La sua luce arriva da noi in 8 minuti.<br>La superficie scotta: 5.500 °C!",
            "1.3 million Earths would fit inside the Sun!<br>Its light reaches us in 8 minutes.<br>Its surface is 5,500 °C hot!"),
        "inner": [
            ("NUCLEO<br>15 milioni di °C", "CORE<br>15 million °C"),
            ("ZONA RADIATIVA<br>la luce viaggia piano", "RADIATIVE ZONE<br>light crawls outwards"),
            ("ZONA CONVETTIVA<br>il gas ribolle", "CONVECTIVE ZONE<br>the gas bubbles up"),
            ("FOTOSFERA<br>la superficie che brilla", "PHOTOSPHERE<br>the shining surface"),
        ],
    },
    "mercury": {
        "name": ("Mercurio", "Mercury"),
        "axis": ("0,03°", "0.03°"),
        "radius": ("circa 2.400 km", "about 2,400 km"),
        "rotazione": ("59 giorni", "59 days"),
        "rivoluzione": ("47 km al secondo", "47 km per second"),
        "distanza": ("58 milioni di km", "58 million km"),
        "left_info_top": (
            "Mercurio è il pianeta più piccolo e il più vicino al Sole.<br>Il suo anno dura solo 88 giorni!",
            "Mercury is the smallest planet and the closest to the Sun.<br>Its year lasts only 88 days!"),
        "left_info_cur": (
            "Di giorno fa 430 °C, di notte -180 °C!<br>Non ha lune e quasi niente aria.<br>È pieno di crateri, come la Luna.",
            "By day it is 430 °C, at night -180 °C!<br>It has no moons and almost no air.<br>It is full of craters, like the Moon."),
        "inner": [
            ("NUCLEO<br>di ferro, grandissimo", "CORE<br>of iron, very big"),
            ("MANTELLO<br>di roccia", "MANTLE<br>of rock"),
            ("CROSTA<br>piena di crateri", "CRUST<br>full of craters"),
        ],
    },
    "venus": {
        "name": ("Venere", "Venus"),
        "axis": ("177,4°", "177.4°"),
        "radius": ("circa 6.100 km", "about 6,100 km"),
        "rotazione": ("243 giorni, all'indietro", "243 days, backwards"),
        "rivoluzione": ("35 km al secondo", "35 km per second"),
        "distanza": ("108 milioni di km", "108 million km"),
        "left_info_top": (
            "Venere è grande quasi come la Terra.<br>È avvolta da nuvole spesse che non lasciano vedere il suolo.<br>Il suo anno dura 225 giorni.",
            "Venus is almost as big as the Earth.<br>Thick clouds wrap it and hide the ground.<br>Its year lasts 225 days."),
        "left_info_cur": (
            "È il pianeta più caldo: 464 °C!<br>Gira al contrario: il Sole sorge a ovest.<br>Dopo la Luna, è la luce più brillante della notte.",
            "It is the hottest planet: 464 °C!<br>It spins backwards: the Sun rises in the west.<br>After the Moon, it is the brightest light at night."),
        "inner": [
            ("NUCLEO<br>di ferro", "CORE<br>of iron"),
            ("MANTELLO<br>di roccia", "MANTLE<br>of rock"),
            ("CROSTA<br>con tanti vulcani", "CRUST<br>with many volcanoes"),
            ("ATMOSFERA<br>nuvole di acido", "ATMOSPHERE<br>clouds of acid"),
        ],
    },
    "earth": {
        "name": ("Terra", "Earth"),
        "axis": ("23,4°", "23.4°"),
        "radius": ("circa 6.400 km", "about 6,400 km"),
        "rotazione": ("24 ore", "24 hours"),
        "rivoluzione": ("30 km al secondo", "30 km per second"),
        "distanza": ("150 milioni di km", "150 million km"),
        "left_info_top": (
            "La Terra è la nostra casa!<br>È l'unico pianeta dove sappiamo che c'è la vita.<br>Fa un giro intorno al Sole in un anno: 365 giorni.",
            "The Earth is our home!<br>It is the only planet where we know there is life.<br>It goes round the Sun in one year: 365 days."),
        "left_info_cur": (
            "L'acqua copre 71 parti su 100 della Terra.<br>Ha una sola luna: la Luna.<br>L'asse inclinato ci regala le stagioni.",
            "Water covers 71 parts in 100 of the Earth.<br>It has just one moon: the Moon.<br>Its tilted axis gives us the seasons."),
        "inner": [
            ("NUCLEO INTERNO<br>ferro solido", "INNER CORE<br>solid iron"),
            ("NUCLEO ESTERNO<br>ferro liquido", "OUTER CORE<br>liquid iron"),
            ("MANTELLO<br>roccia calda e lenta", "MANTLE<br>hot, slow rock"),
            ("CROSTA<br>dove viviamo noi", "CRUST<br>where we live"),
        ],
    },
    "moon": {
        "name": ("Luna", "Moon"),
        "axis": ("6,7°", "6.7°"),
        "radius": ("circa 1.700 km", "about 1,700 km"),
        "rotazione": ("27 giorni", "27 days"),
        "rivoluzione": ("1 km al secondo intorno alla Terra", "1 km per second around the Earth"),
        "distanza": ("384.000 km dalla Terra", "384,000 km from the Earth"),
        "left_info_top": (
            "La Luna gira intorno alla Terra in 27 giorni.<br>Non ha luce sua: brilla con la luce del Sole.",
            "The Moon goes round the Earth in 27 days.<br>It has no light of its own: it shines with sunlight."),
        "left_info_cur": (
            "Nel 1969 i primi astronauti ci hanno camminato!<br>Ci mostra sempre la stessa faccia.<br>Le impronte restano lì: non c'è vento.",
            "In 1969 the first astronauts walked on it!<br>It always shows us the same face.<br>Footprints stay there: there is no wind."),
        "inner": [
            ("NUCLEO INTERNO<br>piccolo e di ferro", "INNER CORE<br>small, of iron"),
            ("NUCLEO ESTERNO<br>ferro fuso", "OUTER CORE<br>molten iron"),
            ("MANTELLO<br>di roccia", "MANTLE<br>of rock"),
            ("CROSTA<br>crateri e polvere", "CRUST<br>craters and dust"),
        ],
    },
    "mars": {
        "name": ("Marte", "Mars"),
        "axis": ("25,2°", "25.2°"),
        "radius": ("circa 3.400 km", "about 3,400 km"),
        "rotazione": ("24 ore e 37 minuti", "24 hours 37 minutes"),
        "rivoluzione": ("24 km al secondo", "24 km per second"),
        "distanza": ("228 milioni di km", "228 million km"),
        "left_info_top": (
            "Marte è il pianeta rosso.<br>La sua polvere è piena di ruggine!<br>Il suo anno dura 687 giorni.",
            "Mars is the red planet.<br>Its dust is full of rust!<br>Its year lasts 687 days."),
        "left_info_cur": (
            "Ha il vulcano più alto di tutti: il Monte Olimpo!<br>Ha due lune piccole: Phobos e Deimos.<br>Ai poli ha calotte di ghiaccio.",
            "It has the tallest volcano of all: Olympus Mons!<br>It has two small moons: Phobos and Deimos.<br>Its poles have caps of ice."),
        "inner": [
            ("NUCLEO<br>di ferro", "CORE<br>of iron"),
            ("MANTELLO<br>di roccia", "MANTLE<br>of rock"),
            ("CROSTA<br>polvere rossa", "CRUST<br>red dust"),
        ],
    },
    "jupiter": {
        "name": ("Giove", "Jupiter"),
        "axis": ("3,1°", "3.1°"),
        "radius": ("circa 71.500 km", "about 71,500 km"),
        "rotazione": ("9 ore e 56 minuti", "9 hours 56 minutes"),
        "rivoluzione": ("13 km al secondo", "13 km per second"),
        "distanza": ("778 milioni di km", "778 million km"),
        "left_info_top": (
            "Giove è il pianeta più grande di tutti.<br>È fatto quasi solo di gas.<br>Il suo anno dura quasi 12 dei nostri anni.",
            "Jupiter is the biggest planet of all.<br>It is made almost only of gas.<br>Its year lasts almost 12 of our years."),
        "left_info_cur": (
            "Dentro Giove entrano più di 1.300 Terre!<br>La Grande Macchia Rossa è una tempesta più grande della Terra.<br>Ha 95 lune!",
            "More than 1,300 Earths would fit inside Jupiter!<br>The Great Red Spot is a storm bigger than the Earth.<br>It has 95 moons!"),
        "inner": [
            ("NUCLEO<br>denso e caldo", "CORE<br>dense and hot"),
            ("IDROGENO METALLICO<br>liquido strano", "METALLIC HYDROGEN<br>a strange liquid"),
            ("IDROGENO LIQUIDO", "LIQUID HYDROGEN"),
            ("NUBI<br>a strisce colorate", "CLOUDS<br>in coloured bands"),
        ],
    },
    "saturn": {
        "name": ("Saturno", "Saturn"),
        "axis": ("circa 27°", "about 27°"),
        "radius": ("circa 60.300 km", "about 60,300 km"),
        "rotazione": ("10 ore e 39 minuti", "10 hours 39 minutes"),
        "rivoluzione": ("10 km al secondo", "10 km per second"),
        "distanza": ("1,4 miliardi di km", "1.4 billion km"),
        "left_info_top": (
            "Saturno è il pianeta con gli anelli più belli.<br>È il secondo pianeta più grande.<br>Il suo anno dura quasi 30 dei nostri anni.",
            "Saturn is the planet with the most beautiful rings.<br>It is the second biggest planet.<br>Its year lasts almost 30 of our years."),
        "left_info_cur": (
            "Gli anelli sono fatti di pezzi di ghiaccio e roccia.<br>È così leggero che galleggerebbe in una vasca gigante!<br>La sua luna Titano ha laghi di metano.",
            "Its rings are made of pieces of ice and rock.<br>It is so light it would float in a giant bath!<br>Its moon Titan has lakes of methane."),
        "inner": [
            ("NUCLEO<br>roccia e ghiaccio", "CORE<br>rock and ice"),
            ("IDROGENO METALLICO", "METALLIC HYDROGEN"),
            ("IDROGENO LIQUIDO", "LIQUID HYDROGEN"),
            ("NUBI<br>gialle e dorate", "CLOUDS<br>yellow and golden"),
        ],
    },
    "uranus": {
        "name": ("Urano", "Uranus"),
        "axis": ("97,8°", "97.8°"),
        "radius": ("circa 25.600 km", "about 25,600 km"),
        "rotazione": ("17 ore, all'indietro", "17 hours, backwards"),
        "rivoluzione": ("7 km al secondo", "7 km per second"),
        "distanza": ("2,9 miliardi di km", "2.9 billion km"),
        "left_info_top": (
            "Urano è un gigante di ghiaccio, azzurro e freddissimo.<br>Il suo anno dura 84 dei nostri anni.",
            "Uranus is an ice giant, pale blue and very cold.<br>Its year lasts 84 of our years."),
        "left_info_cur": (
            "Gira sdraiato su un fianco, come una palla che rotola!<br>Il gas metano lo colora di azzurro.<br>Fa freddo: -195 °C!",
            "It spins lying on its side, like a rolling ball!<br>Methane gas makes it blue-green.<br>It is cold: -195 °C!"),
        "inner": [
            ("NUCLEO<br>di roccia", "CORE<br>of rock"),
            ("MANTELLO<br>acqua e ghiacci", "MANTLE<br>water and ices"),
            ("ATMOSFERA<br>idrogeno e metano", "ATMOSPHERE<br>hydrogen and methane"),
        ],
    },
    "neptune": {
        "name": ("Nettuno", "Neptune"),
        "axis": ("28,3°", "28.3°"),
        "radius": ("circa 24.800 km", "about 24,800 km"),
        "rotazione": ("16 ore", "16 hours"),
        "rivoluzione": ("5 km al secondo", "5 km per second"),
        "distanza": ("4,5 miliardi di km", "4.5 billion km"),
        "left_info_top": (
            "Nettuno è il pianeta più lontano dal Sole.<br>È blu e pieno di tempeste.<br>Il suo anno dura circa 165 dei nostri anni.",
            "Neptune is the planet farthest from the Sun.<br>It is blue and full of storms.<br>Its year lasts about 165 of our years."),
        "left_info_cur": (
            "Ha i venti più forti: oltre 2.000 km all'ora!<br>È stato trovato con i calcoli, prima di vederlo.<br>È un gigante di ghiaccio, come Urano.",
            "It has the strongest winds: over 2,000 km an hour!<br>It was found with maths before anyone saw it.<br>It is an ice giant, like Uranus."),
        "inner": [
            ("NUCLEO<br>di roccia", "CORE<br>of rock"),
            ("MANTELLO<br>acqua e ghiacci", "MANTLE<br>water and ices"),
            ("ATMOSFERA<br>venti fortissimi", "ATMOSPHERE<br>very strong winds"),
        ],
    },
    "pluto": {
        "name": ("Plutone", "Pluto"),
        "axis": ("122,5°", "122.5°"),
        "radius": ("circa 1.200 km", "about 1,200 km"),
        "rotazione": ("6 giorni e 9 ore, all'indietro", "6 days 9 hours, backwards"),
        "rivoluzione": ("5 km al secondo", "5 km per second"),
        "distanza": ("5,9 miliardi di km", "5.9 billion km"),
        "left_info_top": (
            "Plutone è un pianeta nano, più piccolo della nostra Luna.<br>È lontanissimo e gelato.<br>Il suo anno dura 248 dei nostri anni!",
            "Pluto is a dwarf planet, smaller than our Moon.<br>It is very far away and frozen.<br>Its year lasts 248 of our years!"),
        "left_info_cur": (
            "Ha un grande cuore bianco di ghiaccio!<br>Nel 2015 la sonda New Horizons lo ha visitato.<br>La sua luna più grande si chiama Caronte.",
            "It has a big white heart of ice!<br>In 2015 the New Horizons probe flew past it.<br>Its biggest moon is called Charon."),
        "inner": [
            ("NUCLEO<br>di roccia", "CORE<br>of rock"),
            ("MANTELLO<br>di ghiaccio d'acqua", "MANTLE<br>of water ice"),
            ("CROSTA<br>azoto gelato", "CRUST<br>frozen nitrogen"),
        ],
    },
    "comet": {
        "name": ("Cometa", "Comet"),
        "axis": ("Gira e traballa", "It spins and wobbles"),
        "radius": ("15 km di lunghezza, 8 di larghezza", "15 km long, 8 km wide"),
        "left_info_top": (
            "Una cometa è una palla di neve sporca: ghiaccio e polvere.<br>Vicino al Sole si scalda e mette la coda!",
            "A comet is a dirty snowball: ice and dust.<br>Near the Sun it warms up and grows a tail!"),
        "left_info_cur": (
            "La coda punta sempre lontano dal Sole.<br>La cometa di Halley torna ogni 75-76 anni.<br>La rivedremo nel 2061!",
            "The tail always points away from the Sun.<br>Halley's comet comes back every 75-76 years.<br>We will see it again in 2061!"),
    },
    "asteroids": {
        "name": ("Asteroidi", "Asteroids"),
        "axis": ("Ognuno gira a modo suo", "Each one spins its own way"),
        "radius": ("Cerere, il più grande: 470 km", "Ceres, the biggest: 470 km"),
        "rotazione": ("Cerere: 9 ore", "Ceres: 9 hours"),
        "rivoluzione": ("Cerere: 18 km al secondo", "Ceres: 18 km per second"),
        "distanza": ("da 330 a 480 milioni di km", "330 to 480 million km"),
        "left_info_top": (
            "Tra Marte e Giove c'è una fascia di rocce: gli asteroidi.<br>Sono pezzi rimasti dalla nascita del Sistema Solare.",
            "Between Mars and Jupiter there is a belt of rocks: the asteroids.<br>They are pieces left over from the birth of the Solar System."),
        "left_info_cur": (
            "Il più grande, Cerere, è un pianeta nano.<br>Tutti insieme pesano meno della Luna.<br>Hanno più di 4 miliardi e mezzo di anni!",
            "The biggest, Ceres, is a dwarf planet.<br>All together they weigh less than the Moon.<br>They are over 4.5 billion years old!"),
    },
}

ORDER = ["sun", "mercury", "venus", "earth", "moon", "mars", "asteroids", "jupiter",
         "saturn", "uranus", "neptune", "pluto", "comet"]


# A number stays on one line with its unit or count word: the space between
# them is written as a no-break space (U+00A0), so "430 °C" or "696.000 km"
# never ends a line after the number.
UNITS = ("°C", "km", "minuti", "minutes", "ore", "hours", "giorni", "days", "anni", "years",
         "milioni", "million", "miliardi", "billion", "lune", "moons")
NUMBER_UNIT = re.compile(r"(\d) (?=(?:" + "|".join(re.escape(u) for u in UNITS) + r")(?![a-zà-ù]))")


def keep_together(text):
    return NUMBER_UNIT.sub("\\1\u00a0", text)


def entries(lang):
    index = 0 if lang == "it" else 1
    lines = []
    for body in ORDER:
        data = BODIES[body]
        for suffix in ("name", "axis", "radius", "rotazione", "rivoluzione", "distanza",
                       "left_info_top", "left_info_cur"):
            if suffix in data:
                lines.append(f'{body}_{suffix} = "{keep_together(data[suffix][index])}";')
        for n, layer in enumerate(data.get("inner", []), start=1):
            lines.append(f'{body}_inner_{n} = "{keep_together(layer[index])}";')
    return lines


def main():
    for lang in ("it", "en"):
        path = LANG / f"Localized_{lang}.txt"
        prefixes = tuple(body + "_" for body in ORDER)
        fresh = {line.split(" = ", 1)[0]: line for line in entries(lang)}
        out = []
        # Body lines are rewritten where they stand (the other keys keep their
        # places); body keys no longer generated are dropped, new ones appended.
        for line in path.read_text(encoding="utf-8").splitlines():
            if not line:
                continue
            if line.startswith(prefixes):
                line = fresh.pop(line.split(" = ", 1)[0], None)
                if line is None:
                    continue
            out.append(line)
        out += fresh.values()
        path.write_text("\n".join(out) + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
