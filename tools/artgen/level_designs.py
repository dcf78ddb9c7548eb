"""The ordinary levels, in playing order. Coordinates in world units; the main ground's
top is y = 0 and the hero (centre 1 unit above its feet) starts at x = 0.

What the hero can do, measured headless: running is 12 units/s; a jump from the ground
rises about 1.1 units and covers about 9 units at full run; the crow jumps again in the
air, each time about 10 units higher. The wizard's fire flies 20 units/s and leaves
0.45 s after the press."""


def fairy_guide(lv):
    """The fairy and her first speech: the hero's first steps start it, then she flies
    ahead along her waypoints while the hero is near her."""
    lv.add({"name": "Fairy", "position": [6, 3, 0], "sprite": {"sprite": "props/fairy_0"},
            "animator": {"controller": "fairy"}, "scale": [1.5, 1.5, 1],
            "colliders": [{"shape": "box", "size": [6, 8], "trigger": True}],
            "components": [{"type": "pericontrol", "enabled": False,
                            "paths": ["FairyPath/w1", "FairyPath/w2", "FairyPath/w3"]}]})
    from levels import speech
    lv.add({"name": "Speech", "children": [
        speech("Bubble1", "fairy.hello"),
        speech("Bubble2", "fairy.follow")]})
    lv.add({"name": "FairyPath", "children": [
        {"name": "w1", "position": [22, 3.5, 0]}, {"name": "w2", "position": [45, 3.5, 0]},
        {"name": "w3", "position": [66, 3.5, 0]}]})
    lv.add({"name": "RedArrow", "position": [3, 3, 0], "sprite": {"sprite": "story/red_arrow"}})
    lv.add({"name": "FirstSpeak", "position": [2, 1, 0],
            "colliders": [{"shape": "box", "size": [3, 3], "trigger": True}],
            "components": [{"type": "firstspeakingplace", "firstbubble": "Speech/Bubble1",
                            "secondbubble": "Speech/Bubble2", "fairy": "Fairy", "redArrow": "RedArrow"}]})
    lv.add({"name": "Hint", "position": [14, 3, 0], "sprite": {"sprite": "story/red_arrow", "color": [1, 1, 1, 0]},
            "animator": {"controller": "hint"},
            "colliders": [{"shape": "box", "size": [2, 4], "trigger": True}],
            "components": [{"type": "kullanmaklavuzu"}]})


def designs(Level):
    out = []

    # 2: run and jump, taught piece by piece: two small gaps and a stone step (as before),
    # a hill of steps, stepping stones over a chasm, a plateau whose higher ledge holds the
    # off-path star over a lower road, a wide gap with a star over it (the risk), stones
    # rising in a row, and a last hill and gap before the finish.
    lv = Level(2, "First steps", 505)

    def rise(x0, x1, top, which):
        """Ground beside ground, its earth down as deep as the main ground's."""
        lv.ground(x0, x1, top, depth=4 + top, which=which)

    lv.ground(-8, 22).ground(26, 48, which="yer2")
    lv.platform(34, 40, 0.7, which="yer2")
    # The hill: three steps up, three down, each wide enough to land a running jump on.
    lv.ground(52, 62, which="yer3")
    for x0, x1, top in ((62, 71, 0.7), (71, 80, 1.4), (80, 86, 2.1), (86, 95, 1.4), (95, 104, 0.7)):
        rise(x0, x1, top, "yer3")
    lv.ground(104, 112, which="yer3")
    # Stepping stones over the chasm, a running jump apart.
    lv.ground(117, 160).platform(165, 171, 0.7, which="yer").platform(176, 182, 0.7, which="yer")
    # The plateau; from its edge a jump reaches the ledge over the lower road, or the hero
    # drops onto the road and walks on under the ledge.
    lv.ground(187, 195, which="yer2")
    for x0, x1, top in ((195, 204, 0.7), (204, 213, 1.4)):
        rise(x0, x1, top, "yer2")
    # The plateau's top reaches down to the road's level only (its side over the road is
    # a cliff, not a step); under that it is drawn as plain earth, as deep as the road's.
    lv.ground(213, 236, 2.1, depth=2.8, which="yer2")
    lv.add({"name": "PlateauEarth", "position": [224.5, -2.7, 1.1], "scale": [23 * 4, 4 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    # A lip at its edge: a jump from there reaches the ledge; running off it drops the hero
    # onto the road before the ledge begins.
    lv.platform(224, 236, 2.8, which="yer2").platform(244, 254, 2.8, which="yer2")
    lv.ground(236, 285, top=-0.7, which="yer3").ground(285, 325, which="yer3")
    # The wide gap, then stones rising in a row.
    lv.ground(332, 365).platform(370, 376, 0.7, which="yer").platform(381, 387, 1.4, which="yer")
    # The last hill and gap.
    lv.ground(392, 402, which="yer2")
    for x0, x1, top in ((402, 411, 0.7), (411, 419, 1.4), (419, 428, 0.7)):
        rise(x0, x1, top, "yer2")
    lv.ground(428, 440, which="yer2")
    lv.ground(445, 505, which="yer3")
    lv.star(37, 2.2).star(252, 4.0).star(328.5, 2.1)
    lv.finish = (495, 0)
    lv.scenery("Tree1", 6, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 56, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree3", 135, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree4", 262, 0.8, "props/tree", 3, z=8)
    lv.scenery("Tree5", 350, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree6", 470, 1.5, "props/tree", 3, z=8)
    lv.scenery("Sign", 3, 0.3, "props/sign", 1.2, z=2)
    fairy_guide(lv)
    out.append(lv)

    # 3: spikes and the first patrolling monster. Each is met alone on flat ground first
    # (a spike, then a monster with room to stop and shoot), then a spike on a step, a
    # pair of spikes, a spike right before a monster, and last a monster past a hill with
    # a ledge above the way, and a wide spike bed before a monster on a step.
    # A monster walks 40 units right of where it starts and back (5 s each way, with no
    # gravity), so each one starts 40 units or more before its ground's end.
    lv = Level(3, "The green monster", 464)
    lv.ground(-8, 40).ground(44, 100, which="yer2").ground(104, 170, which="yer3")
    lv.ground(175, 250).ground(255, 356, which="yer2").ground(361, 458, which="yer3")
    lv.hazard("Spikes1", 18, 0, 1.6, 0.45, "spikes")
    lv.enemy("PatrollingMonster", "Monster1", 54, 1, "monster", "enemies/monster_walk_0")
    lv.platform(114, 130, 0.7, which="yer3")
    lv.hazard("Spikes2", 123, 0.7, 1.6, 0.45, "spikes")
    lv.hazard("Spikes3", 142, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes4", 153.5, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes5", 190, 0, 1.6, 0.45, "spikes")
    lv.enemy("PatrollingMonster", "Monster2", 202, 1, "monster", "enemies/monster_walk_0")
    # A hill the way climbs over, and from its top a jump to a ledge over the way. Its
    # far side steps down too: a wall as high as the hero holds it as it jumps.
    lv.platform(260, 284, 0.7, which="yer2").platform(266, 282, 1.4, which="yer2")
    lv.platform(272, 280, 2.1, which="yer2")
    lv.ground(288, 300, top=2.8, depth=0.5, which="yer2", look=lv.theme.platform)
    lv.enemy("PatrollingMonster", "Monster3", 312, 1, "monster", "enemies/monster_walk_0")
    lv.hazard("Spikes6", 378, 0, 3.2, 0.45, "spikes")
    # Past the spike bed a last monster walks on a step: climb it and stop to shoot.
    lv.platform(392, 440, 0.7, which="yer3")
    lv.enemy("PatrollingMonster", "Monster4", 400, 1.7, "monster", "enemies/monster_walk_0")
    # The star over the first spike is the risk, the one over the first gap is on the
    # way, and the one at the end of the ledge is off it.
    lv.star(18, 2.2).star(42, 1.8).star(298, 3.8)
    lv.finish = (446, 0)
    lv.scenery("Tree1", 30, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 160, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree3", 330, 1.5, "props/tree", 3, z=8)
    out.append(lv)

    # 4: wings. The crow's second jump is taught over safe ground (a high ledge with a star
    # under it), then needed: a chasm too wide to jump, with an island on the way. Spikes
    # and the green monster of the level before come back between the flights.
    lv = Level(4, "Wings", 520)
    lv.ground(-8, 30).ground(36, 150, which="yer2").ground(180, 280, which="yer3")
    lv.ground(286, 360).ground(366, 380, which="yer2").ground(386, 396, which="yer3")
    lv.ground(402, 412).ground(418, 470, which="yer2").ground(476, 530, which="yer3")
    lv.platform(46, 54, 0.7, which="yer2")
    # The crow's lesson: ground below, the ledge above frames the flight.
    lv.platform(74, 96, 7, which="yer2")
    lv.hazard("Spikes1", 112, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes2", 128, 0, 1.6, 0.45, "spikes")
    # The chasm only the crow crosses, and an island in it to rest on.
    lv.platform(158, 172, 7, which="yer3")
    # The monster walks about 36 units right of where it starts, then back.
    lv.enemy("PatrollingMonster", "Monster1", 200, 1, "monster", "enemies/monster_walk_0")
    # Steps up to the higher ledge after the monster.
    lv.platform(250, 266, 0.7, which="yer3").platform(254, 262, 1.4, which="yer3")
    lv.hazard("Spikes3", 300, 0, 1.6, 0.45, "spikes")
    lv.enemy("PatrollingMonster", "Monster2", 312, 1, "monster", "enemies/monster_walk_0")
    lv.star(33, 2).star(70, 9.5).star(258, 3.4)
    lv.finish = (510, 0)
    lv.scenery("Cloud1", 20, 8, "props/cloud", 2, z=15, comps=[{"type": "bulutkontrolscript"}])
    lv.scenery("Cloud2", 160, 10, "props/cloud", 2, z=15, comps=[{"type": "bulutkontrolscript"}])
    lv.scenery("Cloud3", 300, 9, "props/cloud", 2, z=15, comps=[{"type": "bulutkontrolscript"}])
    lv.scenery("Butterfly1", 12, 1.5, "props/butterfly_0", 1, z=2, animator="butterfly",
               comps=[{"type": "butterflycontroll", "speed": 3, "turnDelay": 3}])
    lv.scenery("Butterfly2", 200, 1.5, "props/butterfly_0", 1, z=2, animator="butterfly",
               comps=[{"type": "butterflycontroll", "speed": 3, "turnDelay": 3}])
    lv.scenery("Butterfly3", 430, 1.5, "props/butterfly_0", 1, z=2, animator="butterfly",
               comps=[{"type": "butterflycontroll", "speed": 3, "turnDelay": 3}])
    lv.scenery("Tree1", 60, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 440, 1.5, "props/tree", 3, z=8)
    out.append(lv)

    # 5: the giant, too tall to jump over, and the mist, where jumps float. The first
    # giant paces a hollow it cannot climb out of, shot from the ledge before it; then
    # the mist's spike, stone and gap; past the gap a giant on open ground, met as it
    # walks back; the crow's chasm; a hill with a ledge off the way; a giant on open
    # ground again; and a spike on the ledge before the last hollow.
    # A giant walks about 20 units right of where it starts and back (3 s each way,
    # under gravity), so one on open ground starts 20 units or more before its ground's end.
    lv = Level(5, "The giant", 446)
    # The giants' legs on their bodies' layer: what lets the hero pass through a giant
    # (the safe time after a hit) lets it pass through the leg too.
    LEG = {"Giant/Leg": {"layer": 10}}
    lv.ground(-8, 40).ground(45, 122, which="yer2")
    lv.platform(45, 64, 0.7, which="yer2").platform(74, 122, 0.7, which="yer2")
    lv.enemy("Giant", "Giant1", 69, 1.4, "giant", "enemies/giant_walk_0", overrides=LEG)
    # The mist: hop the spike and onto the stone, then a gap.
    lv.ground(122, 172, which="yer3")
    lv.lowgravity(128, 176, 0, 4)
    lv.hazard("Spikes1", 137, 0, 1.6, 0.45, "spikes")
    lv.platform(152, 164, 0.7, which="yer3")
    lv.ground(180.5, 240)
    lv.enemy("Giant", "Giant2", 198, 1.4, "giant", "enemies/giant_walk_0", overrides=LEG)
    # The chasm only the crow crosses, a stone in it to rest on; the star high over the
    # stone, under a floating island.
    lv.platform(253, 257, 0, which="yer3").platform(250, 262, 13.5, which="yer2")
    lv.ground(270, 365, which="yer2")
    # A hill, and from its top a jump to a ledge over the way, for the star at its end.
    lv.platform(282, 306, 0.7, which="yer2").platform(288, 304, 1.4, which="yer2")
    lv.platform(294, 302, 2.1, which="yer2")
    lv.ground(308, 320, top=2.8, depth=0.5, which="yer2", look=lv.theme.platform)
    lv.enemy("Giant", "Giant3", 340, 1.4, "giant", "enemies/giant_walk_0", overrides=LEG)
    # The last hollow, past a spike on the ledge before it: jump, stop, shoot.
    lv.ground(370, 446, which="yer3")
    lv.platform(370, 394, 0.7, which="yer3").platform(404, 430, 0.7, which="yer3")
    lv.hazard("Spikes2", 381, 0.7, 1.6, 0.45, "spikes")
    lv.enemy("Giant", "Giant4", 399, 1.4, "giant", "enemies/giant_walk_0", overrides=LEG)
    lv.star(42.5, 2.0).star(255, 10.5).star(318, 3.8)
    lv.finish = (438, 0)
    lv.scenery("Tree1", 20, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 110, 2.2, "props/tree", 3, z=8)
    lv.scenery("Tree3", 225, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree4", 350, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree5", 420, 2.2, "props/tree", 3, z=8)
    out.append(lv)

    # 6: the guard, a monster that keeps watch near its post, chases the hero (or a fire shot)
    # that enters its zone and gives up only at its boundary markers. It is met first on
    # flat ground, with room to stand outside its reach and burn it as it comes; then behind
    # a spike bed, so the hero stops short of the spikes; then across a gap it cannot cross;
    # last with a green monster of the levels before walking in front of it. Between the
    # fights a hill with a ledge over the way (the off-path star) and a low roof with a star
    # under it that only the crow's second jump reaches.
    # A guard walks from 4 units left of its post to 24 right of it, and its chase zone
    # reaches from 7 left to 27 right. Its left marker is moved in to 6 units left of its
    # post, just past where it walks: a hero standing 10 units left of the post sees it come
    # to the end of its walk, stays outside its zone, and sees it halt at the marker, out of
    # reach, while the fire burns it. The right marker stays 36 units right: its ground
    # holds all of that.
    lv = Level(6, "The guard", 438)

    def guard(name, x):
        lv.enemy("GuardingMonster", name, x, 1.0, "guard", "enemies/guard_walk_0",
                 overrides={"Monster": {"animator": {"controller": "guard"},
                                        "sprite": {"sprite": "enemies/guard_walk_0"}, "scale": [1.5, 1.5, 1]},
                            "BoundLeft": {"position": [-6, 0, 0]}})

    lv.ground(-8, 36).platform(12, 18, 0.7, which="yer")
    # The first guard: the hero stops left of its left marker and shoots.
    lv.ground(40, 108, which="yer2")
    guard("Guard1", 70)
    # Spikes alone, then the second guard behind a spike bed: its left marker stands just
    # past the spikes, so it halts there while the hero burns it from before them.
    lv.ground(113, 203, which="yer3")
    lv.hazard("Spikes1", 128, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes2", 156, 0, 3.2, 0.45, "spikes")
    guard("Guard2", 164)
    # The hill: three steps up, each wide enough to land on and walk to the next, a top
    # wide enough for a run-up, and a cliff down to the way; from the cliff's edge a jump
    # reaches the ledge over the way. The top is one piece down to the way's level, so
    # its side over the way is a cliff, not a step; under that it is drawn as plain earth.
    lv.ground(207, 212, which="yer")
    for x0, x1, top in ((212, 221, 0.7), (221, 230, 1.4)):
        lv.ground(x0, x1, top, depth=4 + top, which="yer")
    lv.ground(230, 244, 2.1, depth=2.1, which="yer")
    lv.add({"name": "HillEarth", "position": [237, -2.0, 1.1], "scale": [14 * 4, 4 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    lv.ground(244, 290, which="yer")
    lv.ground(248, 260, top=2.8, depth=0.5, which="yer", look=lv.theme.platform)
    # The low roof: the crow jumps under it twice for its star.
    lv.platform(270, 284, 6.0, which="yer")
    # The third guard waits across a gap: its left marker stands just past the gap.
    lv.ground(294, 340, which="yer2")
    guard("Guard3", 302)
    # A green monster walks in front of the last guard (40 units right and back), over
    # the spike that the hero jumps once the guard is gone.
    lv.ground(345, 438, which="yer3")
    lv.enemy("PatrollingMonster", "Monster1", 352, 1, "monster", "enemies/monster_walk_0")
    lv.hazard("Spikes3", 384, 0, 1.6, 0.45, "spikes")
    guard("Guard4", 393)
    # On the way over the first gap; off the way at the ledge's end; under the roof.
    lv.star(38, 2.2).star(258, 4.3).star(277, 4.6)
    lv.finish = (430, 0)
    lv.scenery("Tree1", 30, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 199, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree3", 336, 1.5, "props/tree", 3, z=8)
    out.append(lv)

    # 7: the jumping follower, its jump markers, and pools of water. A first follower
    # sleeps on flat ground: stop short of it and burn it before it wakes. The crow's high
    # star waits beside a ledge that frames the flight. A hill's top ledge ends by a
    # higher ledge off the way with a star. A second follower sleeps past a pool: burn it
    # from the pool's edge. Spikes, a green monster on a step, and last a follower asleep
    # on the road under the last hill's ledge: it wakes as the hero crosses above, jumps
    # up the hill's far side at its jump marker and chases the hero to the finish. A pool
    # is water in a gap: it holds the hero fast, so it is jumped.
    lv = Level(7, "The follower", 632)

    def rise(x0, x1, top, which):
        """Ground beside ground, its earth down as deep as the main ground's."""
        lv.ground(x0, x1, top, depth=4 + top, which=which)

    def cliff(x0, x1, top, which):
        """A step whose side over the road below the ledge is a cliff: its earth under
        the road's level is drawn as plain earth."""
        lv.ground(x0, x1, top, depth=top, which=which)
        lv.add({"name": f"Earth{x0}", "position": [(x0 + x1) / 2, -2, 1.1], "scale": [(x1 - x0) * 4, 4 * 4, 1],
                "sprite": {"sprite": lv.theme.earth}})

    def pool(name, x0, x1):
        """Water down in the gap between two grounds."""
        lv.water(name, (x0 + x1) / 2, -1.5, x1 - x0)

    def follower(name, x, y=1.0):
        lv.enemy("JumpingFollower", name, x, y, "follower", "enemies/follower_walk_0",
                 overrides={"Monster": {"animator": {"controller": "follower"},
                                        "sprite": {"sprite": "enemies/follower_walk_0"}}})

    lv.ground(-8, 40)
    lv.hazard("Spikes1", 26, 0, 1.6, 0.45, "spikes")
    # The first follower, asleep on flat ground; its zone starts 6 units before it.
    lv.ground(44, 124, which="yer2")
    follower("Follower1", 83)
    lv.platform(104, 110, 0.7, which="yer2")
    pool("Water1", 124, 130)
    lv.ground(130, 208, which="yer3")
    lv.platform(156, 178, 7, which="yer3")
    # The first hill: its top ledge ends before a higher ledge off the way.
    lv.ground(214, 234)
    for x0, x1, top in ((234, 243, 0.7), (243, 252, 1.4)):
        rise(x0, x1, top, "yer")
    cliff(252, 261, 2.1, "yer")
    lv.platform(261, 289, 2.8, which="yer")
    lv.ground(261, 325)
    lv.platform(292, 300, 3.5, which="yer")
    pool("Water2", 325, 331)
    lv.ground(331, 411, which="yer2")
    follower("Follower2", 347)
    lv.hazard("Spikes2", 377, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes3", 389, 0, 1.6, 0.45, "spikes")
    pool("Water3", 411, 418)
    lv.ground(418, 501, which="yer3")
    lv.platform(435, 490, 0.7, which="yer3")
    lv.enemy("PatrollingMonster", "Monster1", 445, 1.7, "monster", "enemies/monster_walk_0")
    # The last hill, the third follower asleep under its ledge, and its jump marker at
    # the foot of the hill's far side.
    lv.ground(507, 527)
    for x0, x1, top in ((527, 536, 0.7), (536, 545, 1.4)):
        rise(x0, x1, top, "yer")
    cliff(545, 554, 2.1, "yer")
    lv.platform(554, 570, 2.8, which="yer")
    lv.ground(554, 574)
    follower("Follower3", 563)
    lv.add({"template": "JumpMarker", "name": "JumpMarker1", "position": [573.5, 1, 0]})
    cliff(574, 583, 2.1, "yer")
    for x0, x1, top in ((583, 592, 1.4), (592, 601, 0.7)):
        rise(x0, x1, top, "yer")
    lv.ground(601, 632)
    lv.star(26, 2.3).star(152, 9.5).star(296, 4.7)
    lv.finish = (613, 0)
    lv.scenery("Tree1", 10, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 190, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree3", 398, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree4", 512, 1.5, "props/tree", 3, z=8)
    out.append(lv)

    # 8: zombies that rise from the earth when the hero comes near, and boulders. A boulder is
    # met alone on flat ground first, then after a spike, on a step and before a spike and a
    # gap. The first zombie rises ahead on open ground: stop and burn it as it comes. Then the
    # crow's second jump for a star beside a high ledge; a spike and a boulder; a zombie that
    # rises beyond the stepping stones while the hero stands on one, and walks into the chasm
    # after it; a hill whose top reaches a ledge over the way (the star off the path); a
    # zombie rising where the hero drops off it, one on a step past a boulder, and a last road
    # of spikes and boulders. Each zombie rises where the hero sees it (its waking area just
    # before it, about eight units off when it wakes).
    lv = Level(8, "Restless ground", 672)

    def zombie(name, x, top=0.0, wake=-3.0):
        """A zombie standing on ground whose top is `top`; its waking area's middle lies
        `wake` units from it (negative: before it, towards the start)."""
        lv.enemy("Zombie", name, x, top + 0.75, "zombie", "enemies/zombie_idle_0",
                 overrides={"ActivationZone": {"position": [wake, 0, 0]}})

    def boulder(name, x, top=0.0):
        lv.add({"template": "Boulder", "name": name, "position": [x, top + 0.4, 0],
                "sprite": {"sprite": "props/boulder"}})

    lv.includes.add("templates/ground_enemies.json")
    lv.ground(-8, 40).ground(45, 120, which="yer2").ground(125, 230, which="yer3")
    boulder("Boulder1", 18)
    lv.add({"template": "BoulderTrigger", "name": "BoulderTrigger1", "position": [10, 3, 0]})
    lv.hazard("Spikes1", 62, 0, 1.6, 0.45, "spikes")
    boulder("Boulder2", 78)
    zombie("Zombie1", 104)
    # A boulder on a step, then the crow's lesson: the high ledge frames the flight.
    lv.platform(140, 160, 0.7, which="yer3")
    boulder("Boulder3", 150, 0.7)
    lv.platform(182, 202, 7, which="yer3")
    lv.ground(235, 330)
    lv.hazard("Spikes2", 270, 0, 1.6, 0.45, "spikes")
    boulder("Boulder4", 300)
    # Stepping stones; from the second one the hero wakes a zombie on the far side, which
    # walks to the hero and falls into the chasm (or is burned).
    lv.platform(335, 341, 0.7, which="yer").platform(346, 352, 0.7, which="yer")
    zombie("Zombie2", 358, wake=-9)
    # The hill, and from its top a jump to the ledge over the way. Each step is a running
    # jump long, so the hero climbs it without stopping.
    lv.ground(357, 480, which="yer2")
    lv.platform(370, 414, 0.7, which="yer2").platform(384, 412, 1.4, which="yer2")
    lv.platform(398, 410, 2.1, which="yer2")
    lv.ground(417, 429, top=2.8, depth=0.5, which="yer2", look=lv.theme.platform)
    # Dropping off the ledge (or walking under it) wakes a zombie ahead: stop and burn it,
    # then jump a boulder, a spike and the gap.
    zombie("Zombie3", 440)
    boulder("Boulder5", 458)
    lv.hazard("Spikes3", 470, 0, 1.6, 0.45, "spikes")
    # Onto a step and over its boulder, and a zombie rises on the step ahead.
    lv.ground(485, 570, which="yer3")
    lv.platform(515, 555, 0.7, which="yer3")
    boulder("Boulder6", 530, 0.7)
    zombie("Zombie4", 545, 0.7)
    # The last road: spikes and boulders, one after the other.
    lv.ground(575, 680)
    lv.hazard("Spikes4", 595, 0, 1.6, 0.45, "spikes")
    boulder("Boulder7", 615)
    lv.hazard("Spikes5", 632, 0, 1.6, 0.45, "spikes")
    boulder("Boulder8", 648)
    lv.star(42.5, 2).star(178, 9.5).star(427, 3.8)
    lv.finish = (660, 0)
    lv.scenery("Tree1", 6, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree2", 170, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree3", 320, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree4", 490, 1.5, "props/tree", 3, z=8)
    lv.scenery("Tree5", 652, 1.5, "props/tree", 3, z=8)
    out.append(lv)

    # 9: a dark cave and its small flyers. The way through the cave first brings back what
    # came before (a gap with a star over it, a spike, a step, the green monster to burn,
    # the crow's high star under a ledge), then a stretch where the wolf's light reads the
    # hill and the spike in the dark. Past it the wake-up area sends the flyers out: the
    # first ones fly high over the hero's head, the low ones under its feet while it waits
    # on a shelter, the last ones just over its head on the flat way on; then a hill leads
    # to a ledge whose star is off the way, and the monster and a spike come back before
    # the finish. All the flyers wake at once and fly 27 units/s to the left, so each
    # starts as far past the area as the hero should be from it when they meet.
    lv = Level(9, "Wings in the dusk", 700)
    lv.ground(-8, 36).ground(40, 100, which="yer2").ground(105, 250, which="yer3")
    lv.ground(255, 340).ground(345, 470, which="yer2").ground(475, 560, which="yer3")
    lv.ground(565, 700)
    lv.hazard("Spikes1", 54, 0, 1.6, 0.45, "spikes")
    lv.platform(76, 88, 0.7, which="yer2")
    # The monster walks 40 units right of where it starts, then back.
    lv.enemy("PatrollingMonster", "Monster1", 122, 1, "monster", "enemies/monster_walk_0")
    # The crow's ledge: ground below, the ledge above frames the flight to the star.
    lv.platform(200, 222, 7, which="yer3")
    # The wolf's stretch: a hill of steps, then a spike halfway between two lamps, in the
    # dark where only the wolf's light shows it (the other spikes stand by a lamp; the
    # lamps come every 16 units from x 6, see darkness.py).
    lv.platform(268, 306, 0.7).platform(281, 296, 1.4)
    lv.hazard("Spikes2", 318, 0, 1.6, 0.45, "spikes")
    # The wake-up area, and just past it a shelter of two steps: the hero's fire passes
    # through the flyers, so the low ones are waited out on its top, where they fly under
    # the hero's feet. The high ones first show what is coming, far over its head; the
    # last ones fly at the height of a jump over the flat way after the shelter.
    lv.air("MakeMonsterActive", "MakeMonsterActive", 352, 2)
    lv.platform(356, 384, 0.7, which="yer2").platform(368, 380, 1.4, which="yer2")
    lv.air("SmallFlyingMonster", "Flyer1", 400, 4.6, "smallflyer")
    lv.air("SmallFlyingMonster", "Flyer2", 430, 5.5, "smallflyer")
    lv.air("SmallFlyingMonster", "Flyer3", 461, 0.8, "smallflyer")
    lv.air("SmallFlyingMonster", "Flyer4", 501, 0.8, "smallflyer")
    lv.air("SmallFlyingMonster", "Flyer5", 572, 2.8, "smallflyer")
    lv.air("SmallFlyingMonster", "Flyer6", 630, 2.8, "smallflyer")
    # The last hill, and from its top a jump to the ledge with the off-path star.
    lv.platform(484, 526, 0.7, which="yer3").platform(496, 524, 1.4, which="yer3")
    lv.platform(508, 522, 2.1, which="yer3")
    lv.ground(529, 541, top=2.8, depth=0.5, which="yer3", look=lv.theme.platform)
    lv.star(38, 2).star(196, 9.5).star(539, 3.8)
    # Past the last gap the green monster again, and a spike before the finish.
    lv.enemy("PatrollingMonster", "Monster2", 580, 1, "monster", "enemies/monster_walk_0")
    lv.hazard("Spikes3", 646, 0, 1.6, 0.45, "spikes")
    lv.finish = (672, 0)
    out.append(lv)

    # 10: a flyer bobbing up and down over the way, and a ghost that cannot be hurt, in a
    # dark hollow. The flyer is met alone on flat ground (stop and burn it as it comes down,
    # or run under it while it is up), again past a stone step and past a ledge, and last
    # as a pair, one low while the other rises from the floor; the ghost first floats high
    # over the way, then over spikes and over a gap, where the jump must wait until it has
    # drifted off. The crow's star hangs under a ceiling stone; past a hill a ledge over the
    # road holds the star off the way, while the road under it runs on in the dark with
    # spikes only the wolf's light shows well; a low tunnel with a spike after it is as dark.
    # A bobbing flyer rises 9 units from where it starts and sinks back, 3 s a round; a
    # ghost drifts 20 units right of where it starts and back, 6 s a round.
    lv = Level(10, "Haunted hollow", 660)

    def rise(x0, x1, top, which):
        """Ground beside ground, its earth down as deep as the main ground's."""
        lv.ground(x0, x1, top, depth=4 + top, which=which)

    lv.ground(-8, 40)
    lv.hazard("Spikes1", 18, 0, 1.6, 0.45, "spikes")
    # The flyer alone, then beyond a stone step a second one.
    lv.ground(44, 124, which="yer2").platform(96, 104, 0.7, which="yer2")
    lv.air("VerticalSmallFlyingMonster", "Bobber1", 72, 0.5, "smallflyer")
    lv.air("VerticalSmallFlyingMonster", "Bobber2", 114, 0.5, "smallflyer")
    # The ghost high over the way, then over spikes.
    lv.ground(129, 214, which="yer3")
    lv.air("Ghost", "Ghost1", 136, 4.2, "ghost")
    lv.air("Ghost", "Ghost2", 158, 3.3, "ghost")
    lv.hazard("Spikes2", 170, 0, 1.6, 0.45, "spikes")
    # The crow's star under a ceiling stone.
    lv.platform(188, 202, 7.5, which="yer3")
    # The hill, its top a cliff over the road; the ledge over the road a jump from it.
    # Under the ledge the road runs on in the dark, with room over the spikes to hop them.
    lv.ground(219, 230)
    rise(230, 242, 0.7, "yer")
    rise(242, 254, 1.4, "yer")
    rise(254, 266, 2.1, "yer")
    lv.ground(266, 280, 2.8, depth=2.8)
    lv.add({"name": "HillEarth", "position": [273, -2, 1.1], "scale": [14 * 4, 4 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    lv.ground(280, 350)
    lv.ground(288, 328, top=3.5, depth=0.5, which="yer2", look=lv.theme.platform)
    lv.hazard("Spikes3", 298, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes4", 314, 0, 1.6, 0.45, "spikes")
    lv.air("VerticalSmallFlyingMonster", "Bobber3", 340, 0.5, "smallflyer")
    # The low tunnel with a spike in it, then the ghost over a gap.
    lv.ground(355, 460, which="yer2")
    lv.ground(370, 420, top=3.5, depth=0.5, which="yer2", look=lv.theme.platform)
    lv.hazard("Spikes5", 395, 0, 1.6, 0.45, "spikes")
    lv.air("Ghost", "Ghost3", 448, 3.3, "ghost")
    # A pair of flyers, one low while the other is high, then stones rising over a chasm.
    lv.ground(466, 540, which="yer3")
    lv.air("VerticalSmallFlyingMonster", "Bobber4", 500, 0.5, "smallflyer")
    lv.air("VerticalSmallFlyingMonster", "Bobber5", 510, -1.0, "smallflyer")
    lv.platform(544, 553, 0.7, which="yer").platform(557, 566, 1.4, which="yer")
    # The last stretch: spikes, and the ghost over spikes again.
    lv.ground(571, 660)
    lv.hazard("Spikes6", 585, 0, 1.6, 0.45, "spikes")
    lv.air("Ghost", "Ghost4", 607, 3.3, "ghost")
    lv.hazard("Spikes7", 610, 0, 1.6, 0.45, "spikes")
    lv.star(42, 2).star(195, 5.0).star(318, 5.0)
    lv.finish = (646, 0)
    out.append(lv)

    # 11: bats that find their way to the hero through the dark. The first one comes alone
    # over flat ground with room to stop and burn it; then a spike, the crow's climb to a
    # high star under the cave's roof, a bat over a spike, a bridge over a sunken hollow
    # where only the wolf's light shows the star, and two bats together with a third close
    # behind them. A bat flies at the hero from the level's load on, three units a second,
    # so each one starts about three units on for each second before it is met.
    lv = Level(11, "The bat cave", 640)
    bat = {"Bat/Picture": {"animator": {"controller": "bat"}}}
    lv.ground(-8, 44).ground(48, 140, which="yer2").ground(145, 232, which="yer3")
    lv.platform(20, 26, 0.7)
    lv.air("PathFlyer", "Bat1", 108, 3, overrides=bat)
    lv.hazard("Spikes1", 160, 0, 1.6, 0.45, "spikes")
    # The crow's climb: a star high under the cave's roof (rock, not ground: no lamp up
    # there) by a ledge to land on.
    lv.platform(192, 212, 7, which="yer3")
    from levels import obj, box, tiled
    lv.add(obj("Roof", position=[0, 0, 0], body={"type": "static"},
               children=[obj("Rock", position=[202, 11.5, 0], colliders=[box(32, 3)])] +
               tiled("Roof", 202, 11.5, 32, 3, lv.theme.platform, earth=lv.theme.earth)))
    # The way's ground before the hollow reaches down to the hollow's floor only (its side
    # there is a wall under the bridge, not a step); under that it is drawn as plain earth.
    lv.ground(238, 330, depth=2)
    lv.add({"name": "HollowEarth", "position": [284, -3, 1.1], "scale": [92 * 4, 2 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    lv.hazard("Spikes2", 276, 0, 1.6, 0.45, "spikes")
    lv.air("PathFlyer", "Bat2", 372, 3, overrides=bat)
    # The bridge, three steps up, over a hollow whose far end climbs three steps; the lamps
    # stand on the bridge and the hollow's floor stays dark. A gap in the bridge drops into
    # the hollow.
    lv.platform(302, 330, 0.7, which="yer").platform(312, 330, 1.4, which="yer")
    lv.platform(322, 345, 2.1, which="yer").platform(352, 377, 2.1, which="yer")
    for x0, x1, top in ((330, 376, -2.1), (376, 384, -1.4), (384, 392, -0.7)):
        lv.ground(x0, x1, top, depth=4 + top, which="yer2")
    lv.ground(392, 470, which="yer2")
    lv.air("PathFlyer", "Bat3", 600, 3, overrides=bat)
    lv.air("PathFlyer", "Bat4", 606, 5, overrides=bat)
    lv.ground(476, 560, which="yer3").ground(566, 630)
    lv.air("PathFlyer", "Bat5", 618, 4, overrides=bat)
    lv.star(23, 2.3).star(358, -0.8).star(190, 9.3)
    lv.finish = (612, 0)
    out.append(lv)

    # 12: the night castle's lava. A narrow pool of it is jumped first where a fall is the
    # only risk; then a step and a spike, a wider pool, and the field too wide to jump that
    # only the portal crosses, with a monster waiting beyond it. The crow's lesson comes
    # back under a ledge, stones lead over a second field, a monster on the flat, a hill
    # with a ledge over the way, a second portal over the last field, a third monster, and
    # pools and spikes in a row before the finish.
    lv = Level(12, "Through the portal", 880)

    def portal(n, x, exit_x):
        lv.add({"name": f"Portal{n}", "position": [x, 1.2, 0], "scale": [2, 2, 1],
                "sprite": {"sprite": "props/portal_0"}, "animator": {"controller": "portal"},
                "colliders": [{"shape": "box", "size": [0.8, 1], "trigger": True}],
                "components": [{"type": "portalscript", "istenenyer": f"PortalExit{n}"}]})
        lv.add({"name": f"PortalExit{n}", "position": [exit_x, 1.2, 0], "scale": [2, 2, 1],
                "sprite": {"sprite": "props/portal_1", "color": [1, 1, 1, 0.6]}})

    def lava(n, x0, x1):
        """Lava filling the gap between two grounds, its top at the main ground's."""
        lv.hazard(f"Lava{n}", (x0 + x1) / 2, -0.6, x1 - x0, 1.2, "lava")

    # The yard: a pool a short jump clears, with the first star over it.
    lv.ground(-8, 44)
    lava(1, 44, 48)
    lv.ground(48, 104, which="yer2").platform(62, 72, 0.7, which="yer2")
    lv.hazard("Spikes1", 88, 0, 1.6, 0.45, "spikes")
    lava(2, 104, 110)
    # The field only the portal crosses; beyond it a monster walks the flat.
    lv.ground(110, 150, which="yer3")
    lava(3, 150, 190)
    portal(1, 146, 194)
    lv.ground(190, 270)
    lv.enemy("PatrollingMonster", "Monster1", 222, 1, "monster", "enemies/monster_walk_0")
    lava(4, 270, 275)
    # The crow's second jump: the ledge above frames the flight to the star beside it.
    lv.ground(275, 340, which="yer2").platform(300, 322, 7, which="yer2")
    # Stones over the second field, a running jump apart, in the dark: no lamp stands from
    # the flat before the field to the ground beyond it, and the wolf's light shows where
    # the next stone lies. The dark is met first on the flat, where nothing waits.
    lv.unlit = [(326, 396)]
    lava(5, 340, 392)
    for x0 in (346, 358, 370, 382):
        lv.platform(x0, x0 + 6, 0.7, which="yer3")
    lv.ground(392, 472)
    lv.enemy("PatrollingMonster", "Monster2", 424, 1, "monster", "enemies/monster_walk_0")
    lava(6, 472, 477)
    # A hill the way climbs, and from its top's cliff a jump to a ledge over the way. Its
    # treads are longer than a running jump, so a jump up one step lands on it and not
    # against the side of the next. The top is one piece down to the way's level, so its
    # side over the way is a cliff, not a step; under that it is drawn as plain earth.
    lv.ground(477, 490, which="yer2").ground(530, 580, which="yer2")
    for x0, x1, top in ((490, 500, 0.7), (500, 510, 1.4)):
        lv.ground(x0, x1, top, depth=4 + top, which="yer2")
    lv.ground(510, 530, 2.1, depth=2.1, which="yer2")
    lv.add({"name": "HillEarth", "position": [520, -2.0, 1.1], "scale": [20 * 4, 4 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    lv.ground(534, 546, top=2.8, depth=0.5, which="yer2", look=lv.theme.platform)
    lv.hazard("Spikes2", 562, 0, 1.6, 0.45, "spikes")
    # The last field, and the second portal over it.
    lava(7, 580, 640)
    portal(2, 576, 644)
    lv.ground(640, 740, which="yer3")
    lv.enemy("PatrollingMonster", "Monster3", 676, 1, "monster", "enemies/monster_walk_0")
    # The way out: pools and spikes in one rhythm, a spike on a step between them.
    lava(8, 740, 745)
    lv.ground(745, 805).platform(770, 790, 0.7, which="yer")
    lv.hazard("Spikes3", 757, 0, 1.6, 0.45, "spikes")
    lv.hazard("Spikes4", 784, 0.7, 1.6, 0.45, "spikes")
    lava(9, 805, 811)
    lv.ground(811, 880, which="yer2")
    # The star over the first pool is on the way, the one at the end of the hill's ledge
    # off it, and the one beside the high ledge needs the crow.
    lv.star(46, 2.2).star(544, 3.8).star(296, 9.5)
    lv.finish = (868, 0)
    out.append(lv)

    # 13: monster, giant and the mist together, then the castle's outer wall. The small hop
    # in the mist, the spike and the gap, the monster burned before the second gap, the giant
    # burned beyond it and the wall's first step, spike and gap; then a second monster on the
    # flat with a spike past its walk; a stretch of the wall left dark, where the wolf's light
    # shows a step first and then a spike and a gap; the crow's high star beside a ledge; a
    # hill whose top reaches a ledge over the way (the star off the path); a giant on open
    # ground; and the wall's rhythm once more before the finish.
    lv = Level(13, "Old friends", 760)
    lv.ground(-8, 54).ground(58, 100, which="yer2").ground(104, 214, which="yer3")
    lv.lowgravity(20, 30, 0, 4)
    lv.platform(24, 27, 0.7)
    lv.enemy("PatrollingMonster", "Monster1", 70, 1, "monster", "enemies/monster_walk_0")
    lv.enemy("Giant", "Giant1", 124, 1.4, "giant", "enemies/giant_walk_0")
    lv.hazard("Spikes1", 40, 0, 1.6, 0.45, "spikes")

    def wall(n, x0):
        """The outer wall's beat: a step up and off it, a spike, a gap at x0 + 48."""
        lv.platform(x0 + 14, x0 + 26, 0.7, which="yer2")
        lv.hazard(f"WallSpikes{n}", x0 + 36, 0, 1.6, 0.45, "spikes")

    wall(1, 166)
    # A second monster walks the flat (40 units right and back); a spike lies past its walk.
    lv.ground(218, 330)
    lv.enemy("PatrollingMonster", "Monster2", 262, 1, "monster", "enemies/monster_walk_0")
    lv.hazard("Spikes2", 316, 0, 1.6, 0.45, "spikes")
    # The dark stretch: no lamp from the gap before it to the gap after it. The wolf's light
    # shows a step first, where a bump costs nothing, then a spike and the gap.
    lv.ground(334, 404, which="yer2")
    lv.platform(356, 368, 0.7, which="yer2")
    lv.hazard("DarkSpikes", 386, 0, 1.6, 0.45, "spikes")
    lv.unlit = [(336, 402)]
    # The crow's second jump: the ledge above frames the flight to the star beside it.
    lv.ground(408, 500, which="yer3").platform(440, 462, 7, which="yer3")
    # A hill the way climbs, and from its top's cliff a jump to a ledge over the way; past
    # it a giant walks the open ground (20 units right and back). The treads are longer
    # than a running jump, so a jump up one step lands on it and not against the side of
    # the next; the top reaches down to the way's level, a cliff over it.
    lv.ground(504, 520).ground(560, 660)
    for x0, x1, top in ((520, 530, 0.7), (530, 540, 1.4)):
        lv.ground(x0, x1, top, depth=4 + top, which="yer")
    lv.ground(540, 560, 2.1, depth=2.1, which="yer")
    lv.add({"name": "HillEarth", "position": [550, -2.0, 1.1], "scale": [20 * 4, 4 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    lv.ground(564, 576, top=2.8, depth=0.5, which="yer", look=lv.theme.platform)
    lv.enemy("Giant", "Giant2", 610, 1.4, "giant", "enemies/giant_walk_0")
    # The wall's beat once more, and the way out.
    lv.ground(664, 712, which="yer3").ground(716, 760, which="yer")
    wall(2, 664)
    # The hop in the mist is on the way, the end of the hill's ledge off it, and the star
    # beside the high ledge needs the crow.
    lv.star(25.5, 2.2).star(574, 3.8).star(436, 9.5)
    lv.finish = (748, 0)
    out.append(lv)

    # 14: the night watch: guards at their posts and zombies rising from the castle yard, in
    # turns. The first guard on flat ground, burned as it comes from outside its reach; the
    # first zombie rises ahead on open ground, stopped and burned. The crow's second jump for
    # a star beside a high ledge; a second guard; a hill whose top reaches a ledge over the
    # way (the star off the path) and a zombie rising where the hero drops off it; stones
    # over a chasm that the wolf's light reads in the dark; a third guard and a last zombie
    # before the finish. A guard's left marker stands 6 units left of its post (as in the
    # guard's own level): the hero stops 10 units before the post and burns it there.
    lv = Level(14, "Night watch", 750)

    def guard(name, x):
        lv.enemy("GuardingMonster", name, x, 1.0, "guard", "enemies/guard_walk_0",
                 overrides={"Monster": {"animator": {"controller": "guard"},
                                        "sprite": {"sprite": "enemies/guard_walk_0"},
                                        "scale": [1.5, 1.5, 1]},
                            "BoundLeft": {"position": [-6, 0, 0]}})

    def zombie(name, x, wake=-3.0):
        lv.enemy("Zombie", name, x, 0.75, "zombie", "enemies/zombie_idle_0",
                 overrides={"ActivationZone": {"position": [wake, 0, 0]}})

    lv.ground(-8, 40).ground(44, 124, which="yer2").ground(128, 210, which="yer3")
    guard("Guard1", 70)
    zombie("Zombie1", 165)
    # The crow's lesson: the high ledge frames the flight to the star beside it.
    lv.ground(214, 300).platform(240, 262, 7)
    lv.ground(304, 390, which="yer2")
    guard("Guard2", 324)
    # The hill, and from its top a jump to the ledge over the way; dropping off it wakes a
    # zombie ahead.
    lv.ground(394, 530, which="yer3")
    lv.platform(404, 462, 0.7, which="yer3").platform(420, 460, 1.4, which="yer3")
    lv.platform(436, 458, 2.1, which="yer3")
    lv.ground(464, 476, top=2.8, depth=0.5, which="yer3", look=lv.theme.platform)
    zombie("Zombie2", 505)
    # Stones over the chasm, a running jump apart, dark between the lamps.
    for x0 in (536, 548, 560):
        lv.platform(x0, x0 + 6, 0.7, which="yer")
    lv.ground(572, 650, which="yer2")
    guard("Guard3", 600)
    lv.ground(654, 750)
    zombie("Zombie3", 680)
    lv.star(42, 2).star(474, 3.8).star(236, 9.5)
    lv.finish = (736, 0)
    out.append(lv)

    # 15: the last road, the castle's finale: what came before, in one rhythm. The spike,
    # the gap and the first monster, a lava pool and the giant under a flyer and a ghost
    # (as before); then four stretches of the road alike in their beat: a pool of lava to
    # jump, a spike to jump, a flyer and a ghost over the way, and at the stretch's end a
    # monster or a giant to stop for and burn, monsters and giants by turns.
    lv = Level(15, "The last road", 790)
    lv.ground(-8, 40).ground(44, 100, which="yer2").ground(104, 250, which="yer3")
    # The crow's climb: a ledge high over the road frames the flight to the star beside it.
    lv.platform(200, 222, 7, which="yer3")
    lv.hazard("Spikes1", 20, 0, 1.6, 0.45, "spikes")
    lv.hazard("Lava1", 102, -0.6, 4, 1.2, "lava")
    lv.enemy("PatrollingMonster", "Monster1", 62, 1, "monster", "enemies/monster_walk_0")
    lv.enemy("Giant", "Giant1", 130, 1.4, "giant", "enemies/giant_walk_0")
    lv.air("MakeMonsterActive", "MakeMonsterActive", 80, 2)
    lv.air("SmallFlyingMonster", "Flyer1", 120, 4.4, "smallflyer")
    lv.air("Ghost", "Ghost1", 150, 5.0, "ghost")
    looks = ("yer", "yer2", "yer3")
    for k in range(4):
        x = 250 + 110 * k
        lv.hazard(f"Lava{k + 2}", x + 2.5, -0.6, 5, 1.2, "lava")
        lv.ground(x + 5, x + 110, which=looks[k % 3])
        lv.hazard(f"Spikes{k + 2}", x + 30, 0, 1.6, 0.45, "spikes")
        lv.air("SmallFlyingMonster", f"Flyer{k + 2}", x + 55, 4.4, "smallflyer")
        if k % 2:
            lv.air("Ghost", f"Ghost{k + 2}", x + 90, 5.0, "ghost")
            lv.enemy("Giant", f"Giant{k + 2}", x + 85, 1.4, "giant", "enemies/giant_walk_0")
        else:
            lv.enemy("PatrollingMonster", f"Monster{k + 2}", x + 80, 1, "monster",
                     "enemies/monster_walk_0")
    # The third stretch goes without lamps past its pool: in the dark only the wolf's light
    # shows its spike, and the monster beyond stands in the light again.
    lv.unlit = [(477, 522)]
    # The way out: a hill the way climbs, and from its top's cliff a jump to a ledge over
    # the way with the last star at its end. Each tread is longer than a running jump, so
    # a jump up one step comes down on it, never against the side of the next (where the
    # hero hung on the lip of the step's rock, below its ground, with no jump left). The
    # top is one piece down to the way's level: its side over the way is a cliff.
    lv.ground(690, 700).ground(740, 790)
    for x0, x1, top in ((700, 710, 0.7), (710, 720, 1.4)):
        lv.ground(x0, x1, top, depth=4 + top, which="yer2")
    lv.ground(720, 740, 2.1, depth=2.1, which="yer2")
    lv.add({"name": "HillEarth", "position": [730, -2.0, 1.1], "scale": [20 * 4, 4 * 4, 1],
            "sprite": {"sprite": lv.theme.earth}})
    lv.ground(744, 756, top=2.8, depth=0.5, which="yer2", look=lv.theme.platform)
    # The star over the spike is on the way, the one at the end of the hill's ledge off
    # it, and the one beside the high ledge needs the crow.
    lv.star(20, 2.3).star(754, 3.8).star(199, 8.8)
    lv.finish = (774, 0)
    out.append(lv)
    return out
