"""The scenes of the decoration story: where each stands, what it holds and what things are called."""

from collections import namedtuple

Colours = namedtuple("Colours", "main second trim")
Scene = namedtuple("Scene", "id kind sky ground colours things title")

# A thing's name in each language: en, es, pt, ru, de, fr.
NAMES = {
    "armchair": ("Armchair", "Sillón", "Poltrona", "Кресло", "Sessel", "Fauteuil"),
    "sofa": ("Sofa", "Sofá", "Sofá", "Диван", "Sofa", "Canapé"),
    "rug": ("Rug", "Alfombra", "Tapete", "Ковёр", "Teppich", "Tapis"),
    "lamp": ("Lamp", "Lámpara", "Luminária", "Лампа", "Lampe", "Lampe"),
    "plant": ("Plant", "Planta", "Planta", "Растение", "Pflanze", "Plante"),
    "painting": ("Painting", "Cuadro", "Quadro", "Картина", "Gemälde", "Tableau"),
    "bookshelf": ("Bookshelf", "Estantería", "Estante", "Книжный шкаф", "Bücherregal", "Bibliothèque"),
    "desk": ("Desk", "Escritorio", "Escrivaninha", "Письменный стол", "Schreibtisch", "Bureau"),
    "globe": ("Globe", "Globo", "Globo", "Глобус", "Globus", "Globe"),
    "clock": ("Clock", "Reloj", "Relógio", "Часы", "Uhr", "Horloge"),
    "fireplace": ("Fireplace", "Chimenea", "Lareira", "Камин", "Kamin", "Cheminée"),
    "piano": ("Piano", "Piano", "Piano", "Пианино", "Klavier", "Piano"),
    "window": ("Window", "Ventana", "Janela", "Окно", "Fenster", "Fenêtre"),
    "chandelier": ("Chandelier", "Candelabro", "Lustre", "Люстра", "Kronleuchter", "Lustre"),
    "easel": ("Easel", "Caballete", "Cavalete", "Мольберт", "Staffelei", "Chevalet"),
    "table": ("Table", "Mesa", "Mesa", "Стол", "Tisch", "Table"),
    "awning": ("Awning", "Toldo", "Toldo", "Навес", "Markise", "Auvent"),
    "sign": ("Sign", "Letrero", "Placa", "Вывеска", "Schild", "Enseigne"),
    "bench": ("Bench", "Banco", "Banco", "Скамейка", "Bank", "Banc"),
    "lamp_post": ("Street lamp", "Farola", "Poste de luz", "Фонарь", "Laterne", "Réverbère"),
    "flower_box": ("Flower box", "Jardinera", "Floreira", "Ящик с цветами", "Blumenkasten", "Jardinière"),
    "bicycle": ("Bicycle", "Bicicleta", "Bicicleta", "Велосипед", "Fahrrad", "Vélo"),
    "stall": ("Market stall", "Puesto", "Barraca", "Прилавок", "Marktstand", "Étal"),
    "umbrella": ("Parasol", "Sombrilla", "Guarda-sol", "Зонт", "Sonnenschirm", "Parasol"),
    "fountain": ("Fountain", "Fuente", "Fonte", "Фонтан", "Brunnen", "Fontaine"),
    "tree": ("Tree", "Árbol", "Árvore", "Дерево", "Baum", "Arbre"),
    "flower_bed": ("Flower bed", "Parterre", "Canteiro", "Клумба", "Blumenbeet", "Parterre"),
    "birdhouse": ("Birdhouse", "Casita de pájaros", "Casinha de pássaro", "Скворечник", "Vogelhaus", "Nichoir"),
    "gate": ("Gate", "Portón", "Portão", "Ворота", "Tor", "Portail"),
    "lantern": ("Lantern", "Farol", "Lanterna", "Светильник", "Laterne", "Lanterne"),
    "well": ("Well", "Pozo", "Poço", "Колодец", "Brunnen", "Puits"),
    "cart": ("Cart", "Carreta", "Carroça", "Тележка", "Karren", "Charrette"),
    "fence": ("Fence", "Valla", "Cerca", "Забор", "Zaun", "Clôture"),
    "gazebo": ("Gazebo", "Glorieta", "Coreto", "Беседка", "Pavillon", "Kiosque"),
    "boat": ("Boat", "Barco", "Barco", "Лодка", "Boot", "Bateau"),
    "lighthouse": ("Lighthouse", "Faro", "Farol", "Маяк", "Leuchtturm", "Phare"),
    "crates": ("Crates", "Cajas", "Caixotes", "Ящики", "Kisten", "Caisses"),
    "barrel": ("Barrel", "Barril", "Barril", "Бочка", "Fass", "Tonneau"),
    "anchor": ("Anchor", "Ancla", "Âncora", "Якорь", "Anker", "Ancre"),
    "flag": ("Flag", "Bandera", "Bandeira", "Флаг", "Flagge", "Drapeau"),
    "statue": ("Statue", "Estatua", "Estátua", "Статуя", "Statue", "Statue"),
    "bed": ("Bed", "Cama", "Cama", "Кровать", "Bett", "Lit"),
    "throne": ("Throne", "Trono", "Trono", "Трон", "Thron", "Trône"),
}

LANGUAGES = ("en", "es", "pt", "ru", "de", "fr")


def _scene(id, kind, sky, ground, colours, things, title):
    return Scene(id, kind, sky, ground, Colours(*colours), things, title)


SCENES = [
    _scene(1, "room", "#f3d9b1", "#b9804f", ("#e0664f", "#f2a65a", "#7a4a2a"),
           ["rug", "armchair", "lamp", "plant", "painting", "bookshelf"],
           ("Cosy Cottage", "Casita acogedora", "Chalé aconchegante", "Уютный домик", "Gemütliches Häuschen",
            "Chaumière douillette")),
    _scene(2, "street", "#9fd7f5", "#c9b79c", ("#d9534f", "#f0ad4e", "#6b4b3e"),
           ["awning", "sign", "bench", "lamp_post", "flower_box", "bicycle"],
           ("Village Bakery", "Panadería del pueblo", "Padaria da vila", "Деревенская пекарня", "Dorfbäckerei",
            "Boulangerie du village")),
    _scene(3, "garden", "#a8e0ff", "#7cc36a", ("#e85d9a", "#4caf50", "#8d6e63"),
           ["fountain", "bench", "flower_bed", "tree", "birdhouse", "gate", "lantern"],
           ("Secret Garden", "Jardín secreto", "Jardim secreto", "Тайный сад", "Geheimer Garten", "Jardin secret")),
    _scene(4, "harbour", "#8fd0f7", "#2f8fc9", ("#2b7bb9", "#f4d35e", "#7a5230"),
           ["boat", "lighthouse", "crates", "barrel", "anchor", "bench", "flag"],
           ("Old Harbour", "Puerto viejo", "Porto antigo", "Старая гавань", "Alter Hafen", "Vieux port")),
    _scene(5, "room", "#d8c6a8", "#8a5a3c", ("#3f6e9e", "#c0392b", "#5a3a22"),
           ["rug", "bookshelf", "desk", "globe", "lamp", "armchair", "clock"],
           ("Grand Library", "Gran biblioteca", "Grande biblioteca", "Большая библиотека", "Große Bibliothek",
            "Grande bibliothèque")),
    _scene(6, "street", "#b3e5fc", "#d7ccc8", ("#ec407a", "#66bb6a", "#795548"),
           ["stall", "flower_box", "umbrella", "bicycle", "lamp_post", "sign", "bench", "barrel"],
           ("Flower Market", "Mercado de flores", "Mercado de flores", "Цветочный рынок", "Blumenmarkt",
            "Marché aux fleurs")),
    _scene(7, "harbour", "#ffd7a8", "#3aa0d8", ("#ef6c57", "#fff1c1", "#6d4c41"),
           ["umbrella", "table", "boat", "lamp_post", "flag", "plant", "sign", "barrel"],
           ("Seaside Café", "Café junto al mar", "Café à beira-mar", "Кафе у моря", "Café am Meer", "Café du bord de mer")),
    _scene(8, "room", "#cfd8e3", "#7b5b45", ("#b03a2e", "#2e7d32", "#4e342e"),
           ["rug", "fireplace", "armchair", "clock", "painting", "lamp", "plant", "window"],
           ("Winter Lodge", "Refugio de invierno", "Chalé de inverno", "Зимний домик", "Winterhütte",
            "Chalet d'hiver")),
    _scene(9, "garden", "#c6ecff", "#8bc34a", ("#e53935", "#43a047", "#8d6e63"),
           ["tree", "well", "cart", "fence", "birdhouse", "bench", "flower_bed", "lantern"],
           ("Apple Orchard", "Huerto de manzanos", "Pomar de macieiras", "Яблоневый сад", "Apfelgarten", "Verger")),
    _scene(10, "street", "#a5d8ff", "#cfc2ad", ("#5c6bc0", "#ffca28", "#6d4c41"),
           ["fountain", "stall", "bench", "lamp_post", "tree", "flower_box", "sign", "umbrella", "statue"],
           ("Market Square", "Plaza del mercado", "Praça do mercado", "Рыночная площадь", "Marktplatz",
            "Place du marché")),
    _scene(11, "harbour", "#b5e3ff", "#2a86c2", ("#00897b", "#ffb300", "#5d4037"),
           ["boat", "crates", "barrel", "anchor", "lighthouse", "lamp_post", "bench", "flag", "cart"],
           ("Fishing Village", "Pueblo pesquero", "Vila de pescadores", "Рыбацкая деревня", "Fischerdorf",
            "Village de pêcheurs")),
    _scene(12, "room", "#e8d5f0", "#6d4c41", ("#6a1b9a", "#ffb74d", "#3e2723"),
           ["rug", "piano", "lamp", "painting", "plant", "clock", "armchair", "window", "bookshelf"],
           ("Music Room", "Sala de música", "Sala de música", "Музыкальная комната", "Musikzimmer",
            "Salon de musique")),
    _scene(13, "garden", "#d0efff", "#66bb6a", ("#d81b60", "#7cb342", "#a1887f"),
           ["gazebo", "fountain", "flower_bed", "bench", "lantern", "birdhouse", "tree", "gate", "statue"],
           ("Rose Garden", "Rosaleda", "Roseiral", "Розовый сад", "Rosengarten", "Roseraie")),
    _scene(14, "street", "#9ccff0", "#bfb3a0", ("#8e24aa", "#26a69a", "#5d4037"),
           ["awning", "sign", "lamp_post", "bench", "flower_box", "bicycle", "cart", "barrel", "umbrella", "statue"],
           ("Old Town Street", "Calle del casco antiguo", "Rua da cidade velha", "Улица старого города",
            "Altstadtgasse", "Rue de la vieille ville")),
    _scene(15, "harbour", "#ffe0b2", "#1e88c8", ("#f4511e", "#fdd835", "#4e342e"),
           ["lighthouse", "boat", "umbrella", "crates", "barrel", "anchor", "flag", "bench", "lamp_post", "plant"],
           ("Island Port", "Puerto de la isla", "Porto da ilha", "Островной порт", "Inselhafen", "Port de l'île")),
    _scene(16, "room", "#f5e6c8", "#9c6b4a", ("#1e88e5", "#ffa726", "#5d4037"),
           ["rug", "easel", "table", "lamp", "window", "plant", "sofa", "painting", "bookshelf", "clock"],
           ("Artist's Loft", "Desván del pintor", "Ateliê do artista", "Мастерская художника", "Künstleratelier",
            "Atelier d'artiste")),
    _scene(17, "garden", "#bfe9ff", "#5fb760", ("#29b6f6", "#9ccc65", "#795548"),
           ["tree", "bench", "fountain", "flower_bed", "gazebo", "boat", "lantern", "fence", "birdhouse", "statue"],
           ("Lakeside Park", "Parque del lago", "Parque do lago", "Парк у озера", "Park am See", "Parc du lac")),
    _scene(18, "street", "#b8d8f8", "#c2b6a4", ("#c62828", "#ffd54f", "#4e342e"),
           ["statue", "fountain", "lamp_post", "sign", "awning", "bench", "flag", "flower_box", "stall", "umbrella"],
           ("Theatre Square", "Plaza del teatro", "Praça do teatro", "Театральная площадь", "Theaterplatz",
            "Place du théâtre")),
    _scene(19, "harbour", "#cde9ff", "#1976b8", ("#3949ab", "#fff176", "#6d4c41"),
           ["boat", "lighthouse", "flag", "anchor", "crates", "barrel", "lamp_post", "bench", "umbrella", "statue"],
           ("Royal Marina", "Puerto real", "Marina real", "Королевская гавань", "Königlicher Jachthafen",
            "Marina royale")),
    _scene(20, "room", "#d9cbb5", "#6e5440", ("#b71c1c", "#ffc107", "#3e2723"),
           ["rug", "throne", "chandelier", "fireplace", "painting", "clock", "table", "window", "bed", "statue"],
           ("Castle Hall", "Salón del castillo", "Salão do castelo", "Зал замка", "Burgsaal", "Salle du château")),
]

# Where the things of a scene stand, from the back of the place to the front: centre and size in the 1080 x 1920 art.
SLOTS = [
    (540, 1430, 560, 300), (300, 1150, 330, 330), (800, 1120, 300, 360), (760, 620, 300, 300), (280, 640, 300, 300),
    (540, 880, 300, 300), (170, 1480, 230, 260), (900, 1480, 240, 280), (540, 470, 260, 240), (540, 1720, 300, 220),
]


def scene_item_ids(scene):
    return [scene.id * 100 + index + 1 for index in range(len(scene.things))]


def cost(scene, index):
    """Crowns: cheap at the start, dearer scene by scene, so that the crowns of 1,000 levels never run out of things."""
    base = 1 + (scene.id - 1) * 0.45
    return max(1, round(base + index * (0.3 + scene.id * 0.06)))
