"""Briefings (one per level) and secondary objectives (by the numbers the game opens)."""

BRIEFINGS = [
    "First shift, officer! Walk to the car park, take your patrol car and drive it to the precinct. "
    "Park inside the ring and wait until it fills.",
    "Fire at the market! Run to the fire station, change into your gear and take the fire truck. "
    "Stay inside the escort zone on the way, then put the fire out with the hose. Mind the river.",
    "A getaway car is fleeing the bank robbery. Get to your car and ram the gangsters "
    "at more than 40 km/h until their car gives up.",
    "A thief is running for the old prison. Chase him on foot and grab him before he gets there!",
    "Armed robbers are on the move. Take the minigun car and keep them in your sights until "
    "their car breaks down.",
    "Breakfast time at home. Take breakfast from the stove, serve it at the table, help mum on the way, "
    "then join the family. Be quick!",
    "Three gangster cars are loose in the city. Take your car and stop them one after another.",
    "A convoy is escaping. Take the minigun car and stop all four vehicles - the last one is a bike.",
    "Patrol duty. Drive the patrol route through the checkpoints, listen to the radio and park at the mark.",
    "Vault inspection. Drive to the bank, go inside, open the vault and walk in.",
    "School's out. Drive home and help with the maths homework: six right answers, and you may "
    "only get one wrong.",
    "Drive home before the clock runs out, then check the homework sheet: pick the right answer "
    "to each question and press OK.",
    "Playtime! Walk to the toy box in the garden and catch 30 apples in the basket.",
]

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

assert len(BRIEFINGS) == 13 and len(SECONDARY) == 11
