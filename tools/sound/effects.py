"""The sound effects, by their names below "Sound/". Pitches are scale steps, and times are in seconds."""

from synth import Clip, Note

# Loudness: what is heard many times a minute stays back, and celebrations step forward.
FAINT, SOFT, PROUD = -27, -23, -17


def run(voice, pitches, gap, start=0, length=0.4, gain=1):
    """Notes one after another."""
    return [Note(voice, pitch, start + i * gap, length, gain) for i, pitch in enumerate(pitches)]


def chord(pitches, start=0, length=1.1, gain=0.6):
    return run("harp", pitches, 0.014, start, length, gain)


def sparkle(start=0, count=6, gap=0.055, gain=0.25):
    pitches = [13, 15, 12, 16, 14, 17]
    return [Note("bell", pitches[i % 6], start + i * gap, 0.35, gain * (1 - 0.7 * i / count)) for i in range(count)]


def whoosh(start=0, length=0.35, slide=1.3, gain=0.6, pitch=5):
    return [Note("air", pitch, start, length, gain, slide)]


def pop(start=0, pitch=3, gain=1):
    return [Note("drop", pitch, start, 0.09, gain, slide=1.1)]


def thud(start=0, gain=1):
    return [Note("drop", -3, start, 0.2, gain, slide=-1), Note("burst", 2, start, 0.09, gain * 0.4)]


def coins(count, start=0, gap=0.06):
    pitches = [13, 15, 14, 16, 12, 15, 13]
    return [
        Note("coin", pitches[i % 7], start + i * gap + 0.012 * (i * 5 % 3), 0.24, 0.6 - 0.1 * (i % 3))
        for i in range(count)
    ]


def rattle(count, start=0, gap=0.075):
    return run("wood", [(0, 2, 1, 3)[i % 4] for i in range(count)], gap, start, 0.09)


def fanfare(lead, gap=0.11):
    """A rising call that lands on the home chord."""
    landing = len(lead) * gap
    return run("marimba", lead, gap, gain=0.9) + chord([-5, 0, 3, 7, 10], landing, 1.5) + sparkle(landing + 0.1, 9)


def firework(start=0):
    crackle = [
        Note("burst", 13 + i % 3, start + 0.14 + i * 0.045 + 0.01 * (i * 7 % 4), 0.03, 0.3 - 0.02 * i)
        for i in range(11)
    ]
    return thud(start) + [Note("burst", 3, start, 0.6, 0.6, slide=-1.5)] + crackle + sparkle(start + 0.1, gain=0.14)


def launch():
    return whoosh(length=0.55, slide=1.8) + [Note("whistle", 8, 0, 0.55, 0.16, slide=1.2)]


def box_opening():
    return pop() + whoosh(gain=0.3) + run("harp", range(3, 11), 0.035, 0.05, 0.7, 0.5) + sparkle(0.3, 8)


def propeller(seconds):
    beats = int(seconds / 0.07)
    return [Note("wood", -4, i * 0.07, 0.1, 0.7 * min(i + 1, beats - i) / beats) for i in range(beats)] + whoosh(
        0, seconds, 0.5, 0.3, 1
    )


def slowing_ticks():
    return [Note("wood", 7 + i % 2, 4 * (1 - (1 - i / 44) ** 0.45), 0.05) for i in range(44)]


LETTERS = {
    **{f"PreLoad/letter_select_{i + 1:02}": Clip([Note("marimba", 3 + i, length=0.34)], -21) for i in range(7)},
    **{f"PreLoad/letter_deselect_{i + 1:02}": Clip([Note("drop", 3 + i, length=0.13)], FAINT) for i in range(6)},
}

INTERFACE = {
    "button_click": Clip([Note("wood", 6, length=0.06, gain=0.5), *pop()], SOFT, room=0.04),
    "button_close": Clip(
        [Note("drop", 6, length=0.11, slide=-1), Note("wood", 1, length=0.06, gain=0.4)], SOFT, room=0.04
    ),
    "com_unlock": Clip(run("wood", [5, 8], 0.08, length=0.06) + run("bell", [8, 10, 13], 0.08, 0.2, 0.7, 0.7)),
    "ind_check_01": Clip(pop() + run("bell", [8, 10], 0.08, 0.04)),
    "open_foot_print": Clip(whoosh(gain=0.4) + run("harp", [0, 3, 5, 7], 0.07, 0.08, 0.7), SOFT),
    "open_country_list": Clip(whoosh(length=0.22) + pop(0.14, gain=0.5), FAINT),
    "close_country_list": Clip(whoosh(length=0.22, slide=-1.3, pitch=10) + pop(0.14, 0, 0.5), FAINT),
    "foot_card_flip": Clip(whoosh(length=0.16, pitch=9) + [Note("burst", 11, 0.15, 0.05, 0.5)], FAINT),
}

LEVEL = {
    "game_enter": Clip(run("harp", [0, 2, 3, 5, 7], 0.07, length=0.8), SOFT),
    "game_word_correct": Clip(run("marimba", [5, 7, 8], 0.06) + [Note("bell", 10, 0.18, 0.8, 0.8)]),
    "game_word_bonus": Clip(run("bell", [9, 8, 11, 13], 0.07, length=0.5) + sparkle(0.25, 4)),
    "game_word_refind": Clip(run("marimba", [4, 4], 0.12, length=0.22), SOFT),
    "game_word_wrong": Clip(run("marimba", [1, -1], 0.11, length=0.26), SOFT, room=0.05),
    "game_letter_shuffle": Clip(whoosh(gain=0.5) + run("wood", [5, 8, 6, 9, 7, 10], 0.045, 0.04, 0.06, 0.5), SOFT),
    "game_letter_into_block": Clip([Note("wood", 5, length=0.08)], FAINT, room=0.05),
    "game_hint_1": Clip(run("bell", [8, 12], 0.09, length=0.7) + sparkle(0.15, 4)),
    "game_hint_show": Clip(pop(gain=0.6) + [Note("bell", 10, 0.03, 0.45)], SOFT),
    "game_hint_fireworks_1": Clip(launch(), SOFT),
    "game_hint_fireworks_2": Clip(firework()),
    "game_hint_03_02": Clip(launch() + firework(0.5)),
    "game_hint_04_01": Clip(pop() + run("bell", [10, 13], 0.07, 0.03, 0.55)),
    "game_hint_04_02": Clip(whoosh(length=0.7, slide=0.9) + sparkle(0.2, 5, 0.09, 0.1), SOFT),
    "game_clovers_flying": Clip(whoosh(length=0.5, gain=0.25) + sparkle(count=8), SOFT),
    "game_encourage_01": Clip(run("bell", [7, 8, 10], 0.07, length=0.6), -21),
    "game_encourage_02": Clip(run("bell", [7, 8, 10, 12], 0.07, length=0.7) + chord([0, 3], 0.21)),
    "game_encourage_03": Clip(
        run("bell", [5, 7, 8, 10, 12, 13], 0.06, length=0.8) + chord([0, 3, 7], 0.3) + sparkle(0.4), PROUD
    ),
    "game_item_collect_01": Clip(pop(pitch=5) + whoosh(0.03, gain=0.25), SOFT),
    "game_item_collect_02": Clip(run("bell", [10, 12], 0.05, length=0.3), SOFT),
    "pzl_clt_sun": Clip(run("bell", [13, 12, 10], 0.07, length=0.6) + [Note("pad", 5, 0, 0.6, 0.3)], SOFT),
}

VICTORY = {
    "gwin_victory_01": Clip(fanfare([3, 5, 7, 8]), PROUD),
    "gwin_victory_02": Clip(fanfare([3, 3, 5, 7, 6, 7, 8, 9]) + chord([-2, 1, 3], 0.44, 0.6, 0.45), PROUD),
    "gwin_print": Clip(thud() + [Note("wood", 0, length=0.1, gain=0.6)], room=0.06),
    "gwin_change": Clip(whoosh(length=0.5) + run("harp", [5, 7, 8], 0.08, 0.2, gain=0.4), SOFT),
    "win_exp": Clip(run("marimba", range(5, 13), 0.06, length=0.16), SOFT),
    "win_miles_card": Clip(whoosh(gain=0.4) + chord([0, 3, 5, 7, 11], 0.2) + sparkle(0.3)),
    "win_button_show": Clip(pop() + [Note("marimba", 8, 0.05, 0.25, 0.6)], SOFT),
    "win_balloon": Clip(pop(0, 2) + pop(0.12, 4) + pop(0.22, 6) + whoosh(length=0.6, gain=0.2), SOFT),
    "com_firework": Clip(firework() + firework(0.42)),
}

REWARDS = {
    "coins_collcet": Clip(coins(2), FAINT),
    "com_fly_coins": Clip(coins(11), SOFT),
    "Sound_com_coins_caimed": Clip(coins(14, gap=0.05) + chord([0, 3, 7], 0.1)),
    "piggy_coins_collcet": Clip(coins(4) + [Note("wood", 2, 0.26, 0.12)], SOFT),
    "Sound_pig_cracked": Clip(thud() + run("burst", [13, 11, 14, 12], 0.04, length=0.08, gain=0.6) + coins(9, 0.18)),
    "com_award": Clip(fanfare([5, 7, 8], 0.08), PROUD),
    "com_reward": Clip(run("bell", [5, 8, 10, 12], 0.07, length=0.8) + sparkle(0.28)),
    "com_purchased": Clip(coins(3) + fanfare([5, 8, 7, 9]), PROUD),
    "com_fly_bubble": Clip(pop(0, 4) + pop(0.07, 6, 0.7) + pop(0.14, 8, 0.5), SOFT),
    "com_fly_prg": Clip(whoosh(gain=0.3) + run("bell", [8, 9, 10, 12], 0.06, 0.1, 0.3, 0.5), SOFT),
    "com_fly_prg01": Clip(run("marimba", [7, 8, 10], 0.05, length=0.25), SOFT),
    "com_box_open": Clip(box_opening(), PROUD),
    "gift_box_shake": Clip(rattle(6), SOFT),
    "gift_box_open": Clip(box_opening(), PROUD),
    "gift_box_coin_show": Clip(pop() + coins(5, 0.05), SOFT),
}

ACTIVITIES = {
    "sound_airship": Clip(propeller(1.6) + run("bell", [8, 10], 0.16, 0.3, 0.6, 0.3), SOFT),
    "airship_fly": Clip(propeller(1.2), SOFT),
    "airship_coin_prepare": Clip(run("marimba", [5, 6, 7, 8], 0.06) + coins(2, 0.24), SOFT),
    "airship_coin_get": Clip(pop() + coins(7, 0.05)),
    "game_btf_right": Clip(run("bell", [10, 12, 11, 13], 0.05, length=0.35), SOFT),
    "game_btf_change": Clip(whoosh(gain=0.3) + run("harp", range(5, 11), 0.05) + sparkle(0.3, 4)),
    "game_btf_claim": Clip(run("bell", [7, 10, 12], 0.09, length=0.7) + chord([0, 5], 0.18)),
    "game_btf_box_open": Clip(box_opening(), PROUD),
    "game_btf_box_preopen": Clip(thud(gain=0.6) + rattle(3, 0.06), SOFT),
    "game_btf_box_onclick": Clip(rattle(2) + pop(), SOFT),
    "game_btf_box_ready": Clip(run("marimba", [5, 8, 10], 0.09) + sparkle(0.25)),
    "game_btf_box_bling": Clip(sparkle(0, 6, 0.17) + sparkle(1.1, 5, 0.21), -32, room=0.4, loop=2.2),
    "clt_prg": Clip(run("marimba", [5, 6, 7, 8, 9], 0.055, length=0.2), SOFT),
    "clt_souvenir_get": Clip(pop() + chord([3, 5, 7, 10], 0.06) + sparkle(0.2)),
    "clt_eff_glitter": Clip(sparkle(count=14, gap=0.07), SOFT, room=0.35),
    "clt_pup_rwd": Clip(fanfare([3, 5, 8, 7, 9]), PROUD),
    "act_las_box_fly": Clip(whoosh(length=0.55) + thud(0.5, 0.7), SOFT),
    "act_las_box_preopen": Clip(rattle(8, gap=0.06), SOFT),
    "act_las_onclick": Clip(pop() + sparkle(0.05, 4), SOFT),
    "luck_appear": Clip(whoosh(gain=0.4) + run("marimba", [0, 3, 5, 8, 10], 0.07, 0.1)),
    "luck_light": Clip(run("bell", [10, 13] * 3, 0.11, length=0.2), FAINT),
    "luck_lightning": Clip([Note("burst", 14, 0, 0.4, slide=-2.5)] + thud(0.05) + sparkle(0.15)),
    "luck_turn": Clip(slowing_ticks(), FAINT, room=0.05),
    "luck_select_01": Clip([Note("marimba", 8, length=0.18)], SOFT),
    "luck_select_02": Clip(run("bell", [10, 13, 10, 13], 0.1)),
    "luck_reward": Clip(fanfare([5, 7, 8, 9], 0.08) + coins(6, 0.4), PROUD),
    "luck_upgrade": Clip(run("harp", range(0, 13), 0.04, gain=0.6) + sparkle(0.5, 8), PROUD),
}

CLIPS = {**LETTERS, **INTERFACE, **LEVEL, **VICTORY, **REWARDS, **ACTIVITIES}
