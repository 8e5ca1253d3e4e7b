# Empty dependencies file for hunt_game.
# This may be replaced when dependencies are built.
