#!/usr/bin/env python3
"""The quiz questions, in Italian and English, written to the question files.

    python3 tools/content/quiz_questions.py

writes content/resources/Quiz/Quiz_it.json and Quiz_en.json (generated: edit this
file, not those). Each question: id (the "name" in the files, also listed next to
its fact in content/facts.md), type, question and four answers in each language,
and the number (1-4) of the correct answer. Quiz_1 asks about the bodies opened
before it (Sun, Mercury, Venus, Earth, Moon), Quiz_2 about Mars, the asteroids and
Jupiter, Quiz_3 about Saturn, Uranus, Neptune, Pluto and the comet; the final quiz
draws from all of them.
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "resources" / "Quiz"

# (id, type, correct, (question it, answers it), (question en, answers en))
Q = [
    ("Q101", "Quiz_1", 2, ("Che cos'è il Sole?", ["Un pianeta", "Una stella", "Una luna", "Una cometa"]),
     ("What is the Sun?", ["A planet", "A star", "A moon", "A comet"])),
    ("Q102", "Quiz_1", 3, ("Quanto ci mette la luce del Sole ad arrivare da noi?", ["1 secondo", "1 giorno", "8 minuti", "1 anno"]),
     ("How long does sunlight take to reach us?", ["1 second", "1 day", "8 minutes", "1 year"])),
    ("Q103", "Quiz_1", 4, ("Quante Terre entrano nel Sole?", ["10", "100", "1.000", "1,3 milioni"]),
     ("How many Earths would fit inside the Sun?", ["10", "100", "1,000", "1.3 million"])),
    ("Q104", "Quiz_1", 1, ("Quanto è calda la superficie del Sole?", ["5.500 °C", "100 °C", "40 °C", "0 °C"]),
     ("How hot is the Sun's surface?", ["5,500 °C", "100 °C", "40 °C", "0 °C"])),
    ("Q105", "Quiz_1", 1, ("Qual è il pianeta più vicino al Sole?", ["Mercurio", "Venere", "Terra", "Marte"]),
     ("Which planet is closest to the Sun?", ["Mercury", "Venus", "Earth", "Mars"])),
    ("Q106", "Quiz_1", 3, ("Qual è il pianeta più piccolo?", ["Terra", "Venere", "Mercurio", "Giove"]),
     ("Which is the smallest planet?", ["Earth", "Venus", "Mercury", "Jupiter"])),
    ("Q107", "Quiz_1", 2, ("Quante lune ha Mercurio?", ["Una", "Nessuna", "Due", "Dieci"]),
     ("How many moons does Mercury have?", ["One", "None", "Two", "Ten"])),
    ("Q108", "Quiz_1", 4, ("Quanto dura un anno su Mercurio?", ["365 giorni", "10 anni", "1 giorno", "88 giorni"]),
     ("How long is a year on Mercury?", ["365 days", "10 years", "1 day", "88 days"])),
    ("Q109", "Quiz_1", 2, ("Qual è il pianeta più caldo?", ["Mercurio", "Venere", "Marte", "Terra"]),
     ("Which is the hottest planet?", ["Mercury", "Venus", "Mars", "Earth"])),
    ("Q110", "Quiz_1", 3, ("Su Venere il Sole sorge a...", ["Est", "Nord", "Ovest", "Sud"]),
     ("On Venus the Sun rises in the...", ["East", "North", "West", "South"])),
    ("Q111", "Quiz_1", 1, ("Che cosa nasconde il suolo di Venere?", ["Nuvole spesse", "Alberi", "Oceani", "Neve"]),
     ("What hides the ground of Venus?", ["Thick clouds", "Trees", "Oceans", "Snow"])),
    ("Q112", "Quiz_1", 4, ("Dopo la Luna, qual è la luce più brillante della notte?", ["Marte", "Giove", "Saturno", "Venere"]),
     ("After the Moon, which is the brightest light at night?", ["Mars", "Jupiter", "Saturn", "Venus"])),
    ("Q113", "Quiz_1", 3, ("Su quale pianeta sappiamo che c'è la vita?", ["Marte", "Venere", "Terra", "Mercurio"]),
     ("On which planet do we know there is life?", ["Mars", "Venus", "Earth", "Mercury"])),
    ("Q114", "Quiz_1", 2, ("Che cosa copre quasi tutta la Terra?", ["La sabbia", "L'acqua", "Il ghiaccio", "I boschi"]),
     ("What covers most of the Earth?", ["Sand", "Water", "Ice", "Forests"])),
    ("Q115", "Quiz_1", 1, ("Quante lune ha la Terra?", ["Una", "Nessuna", "Due", "Tre"]),
     ("How many moons does the Earth have?", ["One", "None", "Two", "Three"])),
    ("Q116", "Quiz_1", 4, ("In quanti giorni la Luna gira intorno alla Terra?", ["1", "7", "365", "27"]),
     ("In how many days does the Moon go round the Earth?", ["1", "7", "365", "27"])),
    ("Q117", "Quiz_1", 2, ("In che anno i primi astronauti hanno camminato sulla Luna?", ["1900", "1969", "2000", "2020"]),
     ("In which year did the first astronauts walk on the Moon?", ["1900", "1969", "2000", "2020"])),
    ("Q118", "Quiz_1", 3, ("Con quale luce brilla la Luna?", ["La sua", "Delle stelle", "Del Sole", "Della Terra"]),
     ("Whose light makes the Moon shine?", ["Its own", "The stars'", "The Sun's", "The Earth's"])),
    ("Q119", "Quiz_1", 1, ("Perché sulla Luna le impronte restano?", ["Non c'è vento", "C'è la colla", "Piove sempre", "È di gomma"]),
     ("Why do footprints stay on the Moon?", ["There is no wind", "There is glue", "It always rains", "It is made of rubber"])),

    ("Q201", "Quiz_2", 2, ("Perché Marte è rosso?", ["È caldo", "La polvere ha la ruggine", "Ha il fuoco", "È dipinto"]),
     ("Why is Mars red?", ["It is hot", "Its dust has rust", "It is on fire", "It is painted"])),
    ("Q202", "Quiz_2", 3, ("Come si chiama il vulcano più alto di tutti, su Marte?", ["Etna", "Vesuvio", "Monte Olimpo", "Everest"]),
     ("What is the tallest volcano of all, on Mars, called?", ["Etna", "Vesuvius", "Olympus Mons", "Everest"])),
    ("Q203", "Quiz_2", 1, ("Quante lune ha Marte?", ["Due", "Una", "Nessuna", "Venti"]),
     ("How many moons does Mars have?", ["Two", "One", "None", "Twenty"])),
    ("Q204", "Quiz_2", 4, ("Quanto dura un giorno su Marte?", ["2 ore", "10 giorni", "1 anno", "24 ore e 37 minuti"]),
     ("How long is a day on Mars?", ["2 hours", "10 days", "1 year", "24 hours 37 minutes"])),
    ("Q205", "Quiz_2", 2, ("Quanto dura un anno su Marte?", ["88 giorni", "687 giorni", "12 anni", "1 giorno"]),
     ("How long is a year on Mars?", ["88 days", "687 days", "12 years", "1 day"])),
    ("Q206", "Quiz_2", 3, ("Che cosa c'è ai poli di Marte?", ["Vulcani", "Laghi di lava", "Ghiaccio", "Foreste"]),
     ("What is at the poles of Mars?", ["Volcanoes", "Lakes of lava", "Ice", "Forests"])),
    ("Q207", "Quiz_2", 1, ("Dov'è la fascia degli asteroidi?", ["Tra Marte e Giove", "Dentro il Sole", "Vicino alla Luna", "Dopo Plutone"]),
     ("Where is the asteroid belt?", ["Between Mars and Jupiter", "Inside the Sun", "Near the Moon", "Beyond Pluto"])),
    ("Q208", "Quiz_2", 4, ("Come si chiama l'asteroide più grande?", ["Titano", "Phobos", "Caronte", "Cerere"]),
     ("What is the biggest asteroid called?", ["Titan", "Phobos", "Charon", "Ceres"])),
    ("Q209", "Quiz_2", 2, ("Che cosa sono gli asteroidi?", ["Stelle piccole", "Rocce antichissime", "Nuvole", "Astronavi"]),
     ("What are asteroids?", ["Small stars", "Very old rocks", "Clouds", "Spaceships"])),
    ("Q210", "Quiz_2", 3, ("Tutti gli asteroidi insieme pesano...", ["Più del Sole", "Più di Giove", "Meno della Luna", "Come la Terra"]),
     ("All the asteroids together weigh...", ["More than the Sun", "More than Jupiter", "Less than the Moon", "As much as the Earth"])),
    ("Q211", "Quiz_2", 1, ("Qual è il pianeta più grande?", ["Giove", "Saturno", "Terra", "Nettuno"]),
     ("Which is the biggest planet?", ["Jupiter", "Saturn", "Earth", "Neptune"])),
    ("Q212", "Quiz_2", 4, ("Quante Terre entrano in Giove?", ["2", "10", "100", "Più di 1.300"]),
     ("How many Earths would fit inside Jupiter?", ["2", "10", "100", "More than 1,300"])),
    ("Q213", "Quiz_2", 2, ("Che cos'è la Grande Macchia Rossa di Giove?", ["Un lago", "Una tempesta", "Un vulcano", "Una luna"]),
     ("What is Jupiter's Great Red Spot?", ["A lake", "A storm", "A volcano", "A moon"])),
    ("Q214", "Quiz_2", 3, ("Quanto dura un giorno su Giove?", ["24 ore", "1 mese", "Meno di 10 ore", "100 anni"]),
     ("How long is a day on Jupiter?", ["24 hours", "1 month", "Less than 10 hours", "100 years"])),
    ("Q215", "Quiz_2", 1, ("Di che cosa è fatto quasi tutto Giove?", ["Gas", "Roccia", "Ferro", "Acqua"]),
     ("What is Jupiter made of, almost all of it?", ["Gas", "Rock", "Iron", "Water"])),
    ("Q216", "Quiz_2", 4, ("Quante lune ha Giove?", ["Una", "Nessuna", "Due", "95"]),
     ("How many moons does Jupiter have?", ["One", "None", "Two", "95"])),

    ("Q301", "Quiz_3", 2, ("Di che cosa sono fatti gli anelli di Saturno?", ["Oro", "Ghiaccio e roccia", "Fumo", "Luce"]),
     ("What are Saturn's rings made of?", ["Gold", "Ice and rock", "Smoke", "Light"])),
    ("Q302", "Quiz_3", 1, ("In una vasca gigante Saturno...", ["Galleggerebbe", "Affonderebbe", "Esploderebbe", "Si scioglierebbe"]),
     ("In a giant bath, Saturn would...", ["Float", "Sink", "Explode", "Melt"])),
    ("Q303", "Quiz_3", 3, ("Qual è il secondo pianeta più grande?", ["Terra", "Urano", "Saturno", "Marte"]),
     ("Which is the second biggest planet?", ["Earth", "Uranus", "Saturn", "Mars"])),
    ("Q304", "Quiz_3", 4, ("Quale luna di Saturno ha laghi di metano?", ["Luna", "Phobos", "Caronte", "Titano"]),
     ("Which moon of Saturn has lakes of methane?", ["The Moon", "Phobos", "Charon", "Titan"])),
    ("Q305", "Quiz_3", 2, ("Quanto dura un anno su Saturno?", ["1 anno", "Quasi 30 anni", "88 giorni", "1 settimana"]),
     ("How long is a year on Saturn?", ["1 year", "Almost 30 years", "88 days", "1 week"])),
    ("Q306", "Quiz_3", 1, ("Come gira Urano?", ["Sdraiato su un fianco", "Non gira", "A zig-zag", "Velocissimo"]),
     ("How does Uranus spin?", ["Lying on its side", "It does not spin", "In zig-zags", "Super fast"])),
    ("Q307", "Quiz_3", 3, ("Che cosa colora Urano di azzurro?", ["L'acqua", "Il cielo", "Il metano", "La vernice"]),
     ("What makes Uranus blue-green?", ["Water", "The sky", "Methane", "Paint"])),
    ("Q308", "Quiz_3", 4, ("Com'è Urano?", ["Caldissimo", "Tiepido", "Fatto di lava", "Freddissimo"]),
     ("What is Uranus like?", ["Very hot", "Warm", "Made of lava", "Very cold"])),
    ("Q309", "Quiz_3", 2, ("Qual è il pianeta più lontano dal Sole?", ["Saturno", "Nettuno", "Urano", "Giove"]),
     ("Which planet is farthest from the Sun?", ["Saturn", "Neptune", "Uranus", "Jupiter"])),
    ("Q310", "Quiz_3", 1, ("Dove soffiano i venti più forti?", ["Su Nettuno", "Sulla Luna", "Su Mercurio", "Sul Sole"]),
     ("Where do the strongest winds blow?", ["On Neptune", "On the Moon", "On Mercury", "On the Sun"])),
    ("Q311", "Quiz_3", 3, ("Quanto dura un anno su Nettuno?", ["1 anno", "12 anni", "Circa 165 anni", "1 giorno"]),
     ("How long is a year on Neptune?", ["1 year", "12 years", "About 165 years", "1 day"])),
    ("Q312", "Quiz_3", 4, ("Come è stato trovato Nettuno?", ["Per caso", "Da un astronauta", "Con un razzo", "Con i calcoli"]),
     ("How was Neptune found?", ["By chance", "By an astronaut", "With a rocket", "With maths"])),
    ("Q313", "Quiz_3", 2, ("Che cos'è Plutone?", ["Una stella", "Un pianeta nano", "Una cometa", "Una luna"]),
     ("What is Pluto?", ["A star", "A dwarf planet", "A comet", "A moon"])),
    ("Q314", "Quiz_3", 1, ("Che forma ha la grande zona bianca di Plutone?", ["Un cuore", "Una stella", "Un quadrato", "Un gatto"]),
     ("What shape is Pluto's big white patch?", ["A heart", "A star", "A square", "A cat"])),
    ("Q315", "Quiz_3", 3, ("Plutone, rispetto alla nostra Luna, è...", ["Più grande", "Uguale", "Più piccolo", "Il doppio"]),
     ("Compared with our Moon, Pluto is...", ["Bigger", "The same", "Smaller", "Twice as big"])),
    ("Q316", "Quiz_3", 4, ("Quale sonda ha visitato Plutone nel 2015?", ["Apollo 11", "Titano", "Cerere", "New Horizons"]),
     ("Which probe flew past Pluto in 2015?", ["Apollo 11", "Titan", "Ceres", "New Horizons"])),
    ("Q317", "Quiz_3", 2, ("Come si chiama la luna più grande di Plutone?", ["Titano", "Caronte", "Phobos", "Cerere"]),
     ("What is Pluto's biggest moon called?", ["Titan", "Charon", "Phobos", "Ceres"])),
    ("Q318", "Quiz_3", 1, ("Di che cosa è fatta una cometa?", ["Ghiaccio e polvere", "Fuoco", "Ferro", "Vetro"]),
     ("What is a comet made of?", ["Ice and dust", "Fire", "Iron", "Glass"])),
    ("Q319", "Quiz_3", 3, ("Dove punta la coda di una cometa?", ["Verso il Sole", "Verso la Terra", "Lontano dal Sole", "In basso"]),
     ("Where does a comet's tail point?", ["Towards the Sun", "Towards the Earth", "Away from the Sun", "Down"])),
    ("Q320", "Quiz_3", 4, ("Quando tornerà la cometa di Halley?", ["Domani", "Nel 2030", "Mai più", "Nel 2061"]),
     ("When will Halley's comet come back?", ["Tomorrow", "In 2030", "Never again", "In 2061"])),
]


def document(lang):
    index = 3 if lang == "it" else 4
    children = []
    for qid, qtype, correct, *texts in Q:
        question, answers = texts[index - 3]
        children.append({"name": qid, "Type": qtype, "Question": question,
                         "Answer_1": answers[0], "Answer_2": answers[1],
                         "Answer_3": answers[2], "Answer_4": answers[3],
                         "Correct": str(correct)})
    return {"name": "QuizRoot", "children": children}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for lang in ("it", "en"):
        text = json.dumps(document(lang), ensure_ascii=False, indent=1)
        (OUT / f"Quiz_{lang}.json").write_text(text + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
