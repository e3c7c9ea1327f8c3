"""The synthesiser behind content/sounds, whose README describes the scores."""
