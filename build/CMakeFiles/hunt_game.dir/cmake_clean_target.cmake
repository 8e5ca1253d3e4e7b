file(REMOVE_RECURSE
  "libhunt_game.a"
)
