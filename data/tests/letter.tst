Dear Mrs. Lindqvist,

Thank you for your letter of March 3.  We are glad to hear that the new
reading room is open, and the class would like to visit it on a Friday
afternoon.  Twenty-four students and two teachers will come, if that suits
you.  Could you tell us which date would be best?

Yours sincerely,
Ann Porter
