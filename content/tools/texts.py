"""Secondary objectives (by the numbers the game opens); each briefing is in its level's row
(level_list.py)."""


SECONDARY = [
    # 0: level 1 at the car park (on foot), level 1's radio pickup (driving), level 10 inside the
    # bank (on foot): one text for all three, so it names no way of getting there.
    "New orders over the radio: head for the marker.",
    # 1: after the first gangster vehicle in levels 7 and 8, after serving breakfast
    "Good work! On to the next one - follow the marker.",
    # 2: not used
    "Follow the marker.",
    # 3: step 0 of levels 3, 5, 7 and 8
    "Get in your car (walk into the glowing spot by the door) and go after the gangsters!",
    # 4: level 2 at the fire station
    "Gear on! Get into the fire truck and stay inside the escort zone all the way to the market.",
    # 5: level 10 at the car park
    "Take the car (glowing spot by the door) and drive to the bank.",
    # 6: level 6 after the opening
    "Breakfast is on the stove. Press TAKE BREAKFAST there to take it.",
    # 7: the first press of the breakfast button
    "Now take it to the table and press SERVE.",
    # 8: level 4 at the start
    "Catch the thief before he reaches the old prison! Run into him to grab him.",
    # 9: level 9 at the start
    "Take the patrol car and drive through the checkpoints, then park at the mark.",
    # 10: the quiz opener at home
    "Homework time! Tap the right answer to each sum.",
]

assert len(SECONDARY) == 11
